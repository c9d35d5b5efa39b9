#pragma once

#include <memory>
#include <vector>

class btCollisionConfiguration;
class btCollisionDispatcher;
struct btCollisionAlgorithmCreateFunc;

namespace engine {

// Makes every convex shape of ours but a box meet boxes through the box's part about it (see
// NearBoxPart), in the step's contacts and in queries alike, with Bullet's own finder for two
// convex shapes. Two boxes keep Bullet's finder for boxes, which is exact at any size. It must
// outlive the pairs the dispatcher holds.
class NearBoxContacts {
public:
    NearBoxContacts(btCollisionDispatcher& dispatcher, btCollisionConfiguration& configuration);
    ~NearBoxContacts();

private:
    std::vector<std::unique_ptr<btCollisionAlgorithmCreateFunc>> creates;
};

}  // namespace engine
