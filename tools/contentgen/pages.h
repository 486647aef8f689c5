// The game's own web pages (how to play, about with the credits) and its desktop icon.
#pragma once

#include <string>

namespace gen {

// One HTML page from a page source. The source is plain lines: "# " a heading,
// "## " a sub-heading, "- " an item of a list, "title: " the window title, "picture: "
// one or more of the game's pictures by folder and name ("graphics/objwell
// menus/shovel"), then "|" and their caption; other lines run together into
// paragraphs, which blank lines end. Text is escaped, so a source cannot put markup
// into the page. A bad picture name throws.
std::string PageHtml(const std::string& source);

// Every content/pages/<name>.txt as <dataDir>/pages/<name>.html, with the pictures it
// shows copied from <dataDir> beside it (so the pictures are drawn first). A picture
// that is not there throws, naming the page and the picture.
void WritePages(const std::string& contentDir, const std::string& dataDir);

// The application icon, drawn at each freedesktop size into
// <iconsDir>/<n>x<n>/apps/bramblewick-deza.png.
void WriteIcons(const std::string& iconsDir);

}  // namespace gen
