/*
 * Turns lightly marked-up text sources into HTML pages with their pictures, and paints the
 * application icon. For each source, WritePages has PageHtml build the page, then scans the same
 * text again and copies the pictures it names out of the data folder. Both passes use
 * ReadPictureLine and PageFileOf, so the links in a page match the files copied beside it. The
 * pictures must have been drawn before, as a missing one stops the run. WriteIcons is independent
 * of the pages and needs only its output folder.
 */
#include "tools/contentgen/pages.h"

#include <cmath>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "tools/contentgen/canvas.h"
#include "tools/contentgen/text_util.h"

namespace fs = std::filesystem;

namespace gen {

namespace {

// Covers both kinds of quote, so the result fits inside an attribute as well as in text. Apply it
// once only: a second pass would escape the ampersands that the first one wrote.
std::string Escaped(std::string_view text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// The result is a view into the caller's characters, so they must outlive it. The carriage return
// is dropped at the end only, where getline leaves it in files with CRLF line ends.
std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\r' || s.back() == '\t'))
        s.remove_suffix(1);
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    return s;
}

// Embedded in each page by PageHtml, so no separate stylesheet has to be written.
const char* const kStyle =
    "body{font-family:Carlito,Calibri,sans-serif;max-width:46em;margin:2em auto;"
    "padding:0 1em;background:#fff6d8;color:#4a2b17;line-height:1.45}"
    "h1{color:#3f7a1f}h2{color:#8a4f1c;border-bottom:2px solid #e3c48f}"
    "li{margin:.25em 0}"
    "figure{margin:.6em 0 1em;text-align:center}"
    "figure img{vertical-align:middle;margin:0 .4em}"
    "figcaption{font-size:.9em;color:#8a4f1c;margin-top:.2em}";

// A picture line: "picture: " the game's pictures by folder and name, then "|" and the
// caption. The names are checked, as they become file names.
struct PictureLine {
    std::vector<std::string> pictures;  // "graphics/objwell", ...
    std::string caption;
};

// Accepts "graphics/objwell" but refuses "graphics/a/b" and "graphics/../a": after the first slash
// neither another slash nor a dot is allowed, so a name cannot lead out of its folder. Upper-case
// letters are refused too.
bool IsPictureName(std::string_view name) {
    const size_t slash = name.find('/');
    if (slash == std::string_view::npos) return false;
    const std::string_view folder = name.substr(0, slash), file = name.substr(slash + 1);
    if (folder != "graphics" && folder != "menus") return false;
    if (file.empty()) return false;
    for (const char c : file) {
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
    }
    return true;
}

// The caller must have matched the "picture: " prefix, as it is cut off by length alone. "picture:
// graphics/a menus/b | Two things" gives two names and the caption "Two things"; without a bar the
// caption stays empty. A bad name throws.
PictureLine ReadPictureLine(std::string_view line) {
    PictureLine out;
    std::string_view rest = Trimmed(line.substr(std::string_view("picture: ").size()));
    const size_t bar = rest.find('|');
    if (bar != std::string_view::npos) {
        out.caption = std::string(Trimmed(rest.substr(bar + 1)));
        rest = Trimmed(rest.substr(0, bar));
    }
    std::istringstream names{std::string(rest)};
    for (std::string name; names >> name;) {
        if (!IsPictureName(name)) {
            throw std::runtime_error("a page names the picture \"" + name +
                                     "\", which is no graphics/ or menus/ picture name");
        }
        out.pictures.push_back(name);
    }
    // Reached by a line such as "picture: | caption", with nothing before the bar.
    if (out.pictures.empty()) throw std::runtime_error("a page's picture line names no picture");
    return out;
}

// The file a picture has in the pages folder: its name without the folder.
std::string PageFileOf(const std::string& picture) {
    return picture.substr(picture.find('/') + 1) + ".png";
}

}  // namespace

// Works line by line with at most one block open: either text waiting in paragraph or a list begun
// in body. Neighbouring plain lines join into one paragraph, while blank lines, headings and
// pictures end the block. A title line changes only the title, and the last one wins.
std::string PageHtml(const std::string& source) {
    std::string title = "Bramblewick Deza";
    std::string body;
    std::string paragraph;
    bool inList = false;
    // Closes whichever block is open and adds nothing when there is none, so repeated blank lines
    // leave no empty paragraphs.
    const auto endBlock = [&] {
        if (!paragraph.empty()) body += "<p>" + paragraph + "</p>\n";
        paragraph.clear();
        if (inList) body += "</ul>\n";
        inList = false;
    };
    std::istringstream in(source);
    for (std::string raw; std::getline(in, raw);) {
        // Leading blanks go as well, so indentation has no meaning. The view points into raw and
        // is valid only until the next getline.
        const std::string_view line = Trimmed(raw);
        if (line.empty()) {
            endBlock();
        } else if (StartsWith(line, "title: ")) {
            title = std::string(Trimmed(line.substr(7)));
        } else if (StartsWith(line, "picture: ")) {
            endBlock();
            const PictureLine figure = ReadPictureLine(line);
            // One picture says what its caption says; beside others the caption speaks.
            const std::string alt = figure.pictures.size() == 1 ? Escaped(figure.caption) : "";
            body += "<figure>";
            for (const std::string& picture : figure.pictures) {
                // The file name needs no escaping, since IsPictureName let through only lower-case
                // letters, digits and underscores.
                body += "<img src=\"" + PageFileOf(picture) + "\" alt=\"" + alt + "\">";
            }
            if (!figure.caption.empty()) {
                body += "<figcaption>" + Escaped(figure.caption) + "</figcaption>";
            }
            body += "</figure>\n";
        } else if (StartsWith(line, "## ")) {
            endBlock();
            body += "<h2>" + Escaped(Trimmed(line.substr(3))) + "</h2>\n";
        } else if (StartsWith(line, "# ")) {
            endBlock();
            body += "<h1>" + Escaped(Trimmed(line.substr(2))) + "</h1>\n";
        } else if (StartsWith(line, "- ")) {
            // Ends a paragraph but not an open list, so that consecutive items share one list.
            if (!paragraph.empty()) endBlock();
            if (!inList) body += "<ul>\n";
            inList = true;
            body += "<li>" + Escaped(Trimmed(line.substr(2))) + "</li>\n";
        } else {
            if (inList) endBlock();
            // Text is escaped as it is gathered, so endBlock must add it unchanged.
            paragraph += (paragraph.empty() ? "" : " ") + Escaped(line);
        }
    }
    // Closes the last block of a source that does not end in a blank line.
    endBlock();
    return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>" +
           Escaped(title) + "</title>\n<style>" + kStyle + "</style>\n</head>\n<body>\n" + body +
           "</body>\n</html>\n";
}

void WritePages(const std::string& contentDir, const std::string& dataDir) {
    const fs::path out = fs::path(dataDir) / "pages";
    fs::create_directories(out);
    int count = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(contentDir) / "pages")) {
        if (entry.path().extension() != ".txt") continue;
        // The page takes the source's name in lower case: "Help.txt" becomes "help.html".
        const std::string name = Lower(entry.path().stem().string());
        const std::string source = ReadFile(entry.path().string());
        // Errors from here on are rethrown with the source's path in front, since the inner
        // messages do not say which page they concern.
        try {
            WriteFileIfChanged((out / (name + ".html")).string(), PageHtml(source));
            // The game's pictures it shows, copied beside it.
            std::istringstream in(source);
            for (std::string raw; std::getline(in, raw);) {
                const std::string_view line = Trimmed(raw);
                if (!StartsWith(line, "picture: ")) continue;
                for (const std::string& picture : ReadPictureLine(line).pictures) {
                    const fs::path from = fs::path(dataDir) / (picture + ".png");
                    if (!fs::is_regular_file(from)) {
                        throw std::runtime_error("the picture " + picture + " is not drawn");
                    }
                    WriteFileIfChanged((out / PageFileOf(picture)).string(),
                                       ReadFile(from.string()));
                }
            }
        } catch (const std::exception& e) {
            throw std::runtime_error(entry.path().string() + ": " + e.what());
        }
        ++count;
    }
    // A folder without any .txt file counts as an error, so a wrong content path does not pass for
    // success.
    if (count == 0) throw std::runtime_error("no page sources in " + contentDir + "/pages");
}

namespace {

// A green hill under a sky disc with a golden sprouting seed and a little star of magic:
// the farm and its spell in one shape that stays readable at 48 pixels.
void PaintIcon(Canvas& c) {
    cairo_t* cr = c.cr();
    // All coordinates are fractions of the width, so one drawing serves every size. The canvas has
    // to be square.
    const double s = c.width();
    const Rgb outline{0.29, 0.17, 0.09};
    Ellipse(cr, s / 2, s / 2, s * 0.47, s * 0.47);
    FillVertical(cr, s * 0.03, s * 0.97, {0.36, 0.64, 0.93}, {0.80, 0.92, 1.0});
    cairo_new_path(cr);  // FillVertical keeps its path
    // The hill is wider than the disc, so it is clipped to it. The restore lifts the clip again
    // for the shapes that follow.
    cairo_save(cr);
    Ellipse(cr, s / 2, s / 2, s * 0.47, s * 0.47);
    cairo_clip(cr);
    // Centre 1.02 less half-height 0.42 puts the hilltop at 0.60 of the size, where its gradient
    // starts.
    Ellipse(cr, s / 2, s * 1.02, s * 0.72, s * 0.42);
    FillVertical(cr, s * 0.6, s, {0.52, 0.80, 0.30}, {0.30, 0.58, 0.18});
    // Cairo's save and restore do not cover the path, so it has to be cleared by hand.
    cairo_new_path(cr);
    cairo_restore(cr);
    // The sprout: a stem and two leaves.
    cairo_move_to(cr, s * 0.5, s * 0.66);
    cairo_curve_to(cr, s * 0.49, s * 0.55, s * 0.52, s * 0.46, s * 0.5, s * 0.38);
    SetColour(cr, {0.25, 0.5, 0.15});
    cairo_set_line_width(cr, s * 0.045);
    cairo_stroke(cr);
    // The sign mirrors the leaf: its tip lies at 0.28 of the width for -1 and at 0.72 for 1. The
    // second curve returns to the stem, closing the shape.
    for (const int side : {-1, 1}) {
        cairo_move_to(cr, s * 0.5, s * 0.5);
        cairo_curve_to(cr, s * (0.5 + side * 0.06), s * 0.38, s * (0.5 + side * 0.2), s * 0.4,
                       s * (0.5 + side * 0.22), s * 0.46);
        cairo_curve_to(cr, s * (0.5 + side * 0.16), s * 0.52, s * (0.5 + side * 0.06), s * 0.53,
                       s * 0.5, s * 0.5);
        SetColour(cr, {0.45, 0.78, 0.26});
        cairo_fill_preserve(cr);
        SetColour(cr, outline);
        // Keeps the line at least one pixel wide: at size 48 the fraction gives only 0.58, at 128
        // it gives 1.54.
        cairo_set_line_width(cr, std::max(1.0, s * 0.012));
        cairo_stroke(cr);
    }
    // The golden seed in the ground.
    Ellipse(cr, s * 0.5, s * 0.7, s * 0.09, s * 0.06);
    // The path survives this fill, so the stroke below outlines the same ellipse.
    FillVertical(cr, s * 0.64, s * 0.76, {1.0, 0.88, 0.4}, {0.85, 0.6, 0.15});
    SetColour(cr, outline);
    cairo_set_line_width(cr, std::max(1.0, s * 0.015));
    cairo_stroke(cr);
    // The spell's star.
    Star(cr, s * 0.72, s * 0.26, s * 0.11, s * 0.045, 5, 0);
    SetColour(cr, {1.0, 0.93, 0.45});
    cairo_fill_preserve(cr);
    SetColour(cr, {0.85, 0.55, 0.1});
    cairo_set_line_width(cr, std::max(1.0, s * 0.012));
    cairo_stroke(cr);
    // The disc's rim.
    Ellipse(cr, s / 2, s / 2, s * 0.47, s * 0.47);
    // Drawn last to cover the clipped edge of the hill. Half the line lies outside the disc,
    // reaching 0.47 + 0.015 = 0.485 of the size, still within the picture.
    SetColour(cr, outline);
    cairo_set_line_width(cr, s * 0.03);
    cairo_stroke(cr);
}

}  // namespace

void WriteIcons(const std::string& iconsDir) {
    for (const int size : {48, 64, 128, 256}) {
        const std::string n = std::to_string(size);
        const fs::path dir = fs::path(iconsDir) / (n + "x" + n) / "apps";
        fs::create_directories(dir);
        // Each size is painted afresh, not scaled down from a larger one, so the minimum line
        // widths in PaintIcon take effect.
        Canvas canvas(size, size);
        PaintIcon(canvas);
        canvas.WritePng((dir / "bramblewick-deza.png").string());
    }
}

}  // namespace gen
