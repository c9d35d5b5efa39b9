#pragma once

#include <filesystem>

struct _TTF_Font;

namespace engine {

// The DejaVu Sans faces, opened once per style and pixel size. A face that cannot be opened is
// reported once, with its file, and labels needing it draw nothing.
class FontLibrary {
public:
    // $HORDE_FONTS, else the fonts-dejavu-core folder.
    static std::filesystem::path Folder();
    static _TTF_Font* Get(bool bold, bool italic, int pixelSize);
};

}  // namespace engine
