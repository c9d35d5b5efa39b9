#pragma once

#include <memory>
#include <string>
#include <utility>

namespace engine {

// A loaded value, or the one line that says why it could not be loaded.
template <class T>
class LoadResult {
public:
    LoadResult(std::shared_ptr<const T> loaded) : value(std::move(loaded)) {}
    static LoadResult Failure(std::string line) {
        LoadResult result(nullptr);
        result.error = std::move(line);
        return result;
    }

    explicit operator bool() const { return value != nullptr; }
    const std::shared_ptr<const T>& Value() const { return value; }
    const std::string& Error() const { return error; }

private:
    std::shared_ptr<const T> value;
    std::string error;
};

}  // namespace engine
