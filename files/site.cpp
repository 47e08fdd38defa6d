// The game's web site: its base address from the build, its pages and the host shown on the VISIT row.
#include "files/site.h"

#include <cctype>
#include <string_view>

#include "platform/browser.h"

const char* const siteBaseUrl = SWISHBOX_SITE_BASE_URL;

namespace {

// The configured address may end in a slash or not; the page paths are joined with exactly one.
std::string_view baseWithoutSlash() {
    std::string_view base = siteBaseUrl;
    while (!base.empty() && base.back() == '/') base.remove_suffix(1);
    return base;
}

}  // namespace

std::string sitePageUrl(const char* page) {
    return std::string(baseWithoutSlash()) + "/" + page;
}

std::string siteHostInCapitals() {
    std::string_view host = baseWithoutSlash();
    if (std::size_t scheme = host.find("://"); scheme != std::string_view::npos) host.remove_prefix(scheme + 3);
    host = host.substr(0, host.find('/'));
    std::string capitals;
    for (char c : host) capitals += char(std::toupper(static_cast<unsigned char>(c)));
    return capitals;
}

void openSiteHome() { platform::openUrl(siteBaseUrl); }

void openSitePage(const char* page) { platform::openUrl(sitePageUrl(page).c_str()); }
