#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/stat.h>

namespace fuzz {

// A folder of this process's own for the files an input is written to; it goes when the process ends.
inline const std::filesystem::path& Folder() {
    struct Owned {
        std::filesystem::path path;
        Owned() {
            std::string pattern = (std::filesystem::temp_directory_path() / "horde-fuzz-XXXXXX").string();
            if (!::mkdtemp(pattern.data())) std::abort();
            path = pattern;
        }
        ~Owned() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    };
    static const Owned folder;
    return folder.path;
}

inline std::filesystem::path WriteInput(const std::string& name, const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path file = Folder() / name;
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                  static_cast<std::streamsize>(size));
    return file;
}

// The input as a file of the kind its first byte names, for readers that must refuse what is no
// regular file or is longer than they read: 0xff, a pipe nobody writes to (reading it would wait
// for ever); 0xfe, the rest of the input followed by a hole that makes the file `longest` + 1
// bytes long; any other byte, a plain file of the whole input.
inline std::filesystem::path WriteInputAsAnyFile(const std::string& name, const std::uint8_t* data, std::size_t size,
                                                 std::uintmax_t longest) {
    const std::filesystem::path file = Folder() / name;
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    if (size > 0 && data[0] == 0xff) {
        if (::mkfifo(file.c_str(), 0600) != 0) std::abort();
        return file;
    }
    if (size == 0 || data[0] != 0xfe) return WriteInput(name, data, size);
    WriteInput(name, data + 1, size - 1);
    std::filesystem::resize_file(file, longest + 1);
    return file;
}

}  // namespace fuzz
