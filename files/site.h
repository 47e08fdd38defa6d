// The game's web site: its base address from the build, its pages and the host shown on the VISIT row.
#pragma once

#include <string>

// Scheme and host, as the build configured it.
extern const char* const siteBaseUrl;

// The base address, a slash and `page`.
std::string sitePageUrl(const char* page);
// The host of the base address in capitals.
std::string siteHostInCapitals();

// Hands the address to the browser; whether one opens is not checked.
void openSiteHome();
void openSitePage(const char* page);
