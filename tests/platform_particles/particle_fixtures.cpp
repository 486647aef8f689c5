/*
 * Builds the effects libraries that the particle tests load, as real zip archives on disk. Key and
 * EffectXml make pieces of XML, Library wraps them in a root element with one shape, and
 * WriteLibrary packs the result with the picture into a TempDir and returns the path for the
 * loader. The folder and its archives last as long as the TempDir object, so it has to outlive the
 * loading.
 */
#include "particle_fixtures.h"

#include <unistd.h>
#include <zip.h>

#include <atomic>
#include <cstdio>

namespace particles_test {

const std::vector<std::uint8_t> kStripPng = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44,
    0x52, 0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00, 0x04, 0x08, 0x06, 0x00, 0x00, 0x00, 0x87,
    0xb4, 0xbf, 0xec, 0x00, 0x00, 0x00, 0x10, 0x49, 0x44, 0x41, 0x54, 0x78, 0xda, 0x63, 0xf8,
    0x4f, 0x21, 0x60, 0x18, 0xfa, 0x06, 0x00, 0x00, 0x86, 0x93, 0xff, 0x01, 0xac, 0x51, 0xcc,
    0x3a, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

TempDir::TempDir() {
    // The process id keeps test programs running at the same time apart, the counter keeps objects
    // within one program apart.
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("bwd-particles-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    // With an error code remove_all reports failure without throwing; an exception leaving a
    // destructor would end the program.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

String TempDir::File(const std::string& name) const {
    return plat::FromUtf8((path_ / name).string());
}

bool WriteZip(const std::filesystem::path& path, const std::vector<ZipMember>& members) {
    zipFile zf = zipOpen64(path.string().c_str(), APPEND_STATUS_CREATE);
    if (!zf) return false;
    bool ok = true;
    for (const auto& m : members) {
        zip_fileinfo info{};
        if (zipOpenNewFileInZip64(zf, m.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                  m.deflate ? Z_DEFLATED : 0, m.deflate ? 6 : 0, 0) != ZIP_OK) {
            ok = false;
            break;
        }
        // An empty member is still created, with length 0, which the empty DATA.XML case relies
        // on.
        if (!m.data.empty() &&
            zipWriteInFileInZip(zf, m.data.data(), unsigned(m.data.size())) != ZIP_OK)
            ok = false;
        zipCloseFileInZip(zf);
    }
    // Runs after a failed member too, since it writes the central directory and frees the handle.
    zipClose(zf, nullptr);
    return ok;
}

std::string Png() {
    // Built from iterators because the bytes contain zeros, at which a C string would end.
    return std::string(kStripPng.begin(), kStripPng.end());
}

std::string Library(const std::string& effectsBody) {
    return "<?xml version=\"1.0\"?>\n<EFFECTS>\n"
           "<SHAPES><IMAGE URL=\"C:\\art\\strip.png\" WIDTH=\"4\" HEIGHT=\"4\" FRAMES=\"4\" "
           "INDEX=\"1\"/></SHAPES>\n" +
           effectsBody + "\n</EFFECTS>\n";
}

String WriteLibrary(const TempDir& dir, const std::string& name, const std::string& effectsBody) {
    WriteZip(dir.Path() / name, {{"DATA.XML", Library(effectsBody)}, {"strip.png", Png()}});
    return dir.File(name);
}

std::string EffectXml(const std::string& name, const std::string& effectAttrs,
                      const std::string& effectKeys, const std::string& emitterAttrs,
                      const std::string& emitterKeys) {
    return "<EFFECT NAME=\"" + name + "\" " + effectAttrs + ">" + effectKeys +
           "<PARTICLE NAME=\"e\" " + emitterAttrs + "><SHAPE_INDEX>1</SHAPE_INDEX>" + emitterKeys +
           "</PARTICLE></EFFECT>\n";
}

std::string Key(const std::string& graph, float frame, float value) {
    char buf[128];
    // %g keeps six significant digits and writes large values with an exponent, so 1e9 becomes
    // 1e+09.
    std::snprintf(buf, sizeof buf, "<%s FRAME=\"%g\" VALUE=\"%g\"/>", graph.c_str(), double(frame),
                  double(value));
    return buf;
}

}  // namespace particles_test
