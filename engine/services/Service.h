#pragma once

#include <memory>

namespace engine {

// The one current backend of a platform service. Game code calls Interface::Current(); start-up
// and tests swap the backend with Use(). A service nobody set up gets its local default backend.
template <class Interface>
class Service {
public:
    static Interface& Current() {
        if (!current) current = Interface::CreateDefault();
        return *current;
    }
    static void Use(std::unique_ptr<Interface> backend) { current = std::move(backend); }

protected:
    Service() = default;
    ~Service() = default;

private:
    static inline std::unique_ptr<Interface> current;
};

}  // namespace engine
