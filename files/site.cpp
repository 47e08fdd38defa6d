// The game's web site: the web address the build names, or else the pages installed with the game.
#include "files/site.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string_view>

#include "platform/browser.h"

const char* const configuredSiteUrl = SWISHBOX_SITE_BASE_URL;

namespace {

constexpr const char* installedSiteName = "Swishbox Home";

// The configured address may end in a slash or not; the page paths are joined with exactly one.
std::string_view withoutTrailingSlash(std::string_view base) {
    while (!base.empty() && base.back() == '/') base.remove_suffix(1);
    return base;
}

// The percent sign is not kept, so a folder name that already holds "%20" goes out as "%2520" and
// still names the same folder.
bool keptInFileAddress(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("/-._~:").find(char(c)) != std::string_view::npos;
}

}  // namespace

std::string fileAddress(const std::string& folder) {
    std::string path = folder;
    std::replace(path.begin(), path.end(), '\\', '/');
    if (!path.starts_with('/')) path.insert(0, 1, '/');
    std::string address = "file://";
    // Unsigned, because a negative char would print as eight hex digits; the buffer holds just the
    // percent sign, two digits and the terminator.
    for (unsigned char c : path) {
        if (keptInFileAddress(c)) {
            address += char(c);
            continue;
        }
        char escaped[4];
        std::snprintf(escaped, sizeof escaped, "%%%02X", c);
        address += escaped;
    }
    return std::string(withoutTrailingSlash(address));
}

std::string siteBaseUrl() {
    if (*configuredSiteUrl) return std::string(withoutTrailingSlash(configuredSiteUrl));
    const std::string folder = platform::installedSiteFolder();
    return folder.empty() ? std::string() : fileAddress(folder);
}

std::string sitePageUrl(const char* page) {
    const std::string base = siteBaseUrl();
    return base.empty() ? base : base + "/" + page;
}

std::string siteHomeUrl() {
    const std::string base = siteBaseUrl();
    return base.starts_with("file:") ? sitePageUrl("index.html") : base;
}

std::string siteName() {
    if (!*configuredSiteUrl) return installedSiteName;
    std::string_view host = configuredSiteUrl;
    if (std::size_t scheme = host.find("://"); scheme != std::string_view::npos) host.remove_prefix(scheme + 3);
    return std::string(host.substr(0, host.find('/')));
}

std::string siteHostInCapitals() {
    std::string capitals = siteName();
    // toupper is undefined for negative values, hence the cast.
    for (char& c : capitals) c = char(std::toupper(static_cast<unsigned char>(c)));
    return capitals;
}

bool openSiteHome() {
    const std::string home = siteHomeUrl();
    return !home.empty() && platform::openUrl(home.c_str());
}

bool openSitePage(const char* page) {
    const std::string address = sitePageUrl(page);
    return !address.empty() && platform::openUrl(address.c_str());
}
