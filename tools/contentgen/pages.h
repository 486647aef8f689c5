// The game's own web pages (how to play, about with the credits) and its desktop icon.
#pragma once

#include <string>

namespace gen {

// One HTML page from a page source. The source is plain lines: "# " a heading,
// "## " a sub-heading, "- " an item of a list, "title: " the window title; other
// lines run together into paragraphs, which blank lines end. Text is escaped, so a
// source cannot put markup into the page.
std::string PageHtml(const std::string& source);

// Every content/pages/<name>.txt as <dataDir>/pages/<name>.html.
void WritePages(const std::string& contentDir, const std::string& dataDir);

// The application icon, drawn at each freedesktop size into
// <iconsDir>/<n>x<n>/apps/bramblewick-deza.png.
void WriteIcons(const std::string& iconsDir);

}  // namespace gen
