// The game's web site: the web address the build names, or else the pages installed with the game.
#pragma once

#include <string>

// The build's web site (scheme and host); empty when the game opens the pages installed with it.
extern const char* const configuredSiteUrl;

// The configured address, or the file:// address of the installed pages; empty when there is neither.
std::string siteBaseUrl();
// The base address, a slash and `page`; empty when there is no site.
std::string sitePageUrl(const char* page);
// What VISIT opens: the base address, or for pages on disk their index page, as a browser would list the folder.
std::string siteHomeUrl();
// The site as the menu and the ticker name it: the web site's host, or the title of the installed pages.
std::string siteName();
std::string siteHostInCapitals();
// The file:// address of a folder given as an absolute path, a Windows one with its drive letter too.
std::string fileAddress(const std::string& folder);

// Hands the address to the browser; false when there is no site or no browser could be started.
bool openSiteHome();
bool openSitePage(const char* page);
