#pragma once

#include <array>
#include <cstdint>

#include <BulletCollision/BroadphaseCollision/btBroadphaseInterface.h>
#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

namespace engine {

// Bullet's tree broadphase, with trees of their own for each collision layer. A proxy's bounds are
// looked up only in the trees of the layers its own layer touches, so the members of a layer that
// ignores itself (a burst of bullets leaving one muzzle) are never enumerated against each other:
// filing and moving n of them costs in proportion to n, where one shared tree costs n squared
// before any filter can turn a pair away. Still proxies never meet each other either, so they have
// their own trees, which only moving proxies look into.
//
// A proxy's filter bits say where it is filed: its group holds its kind in the low byte (kStill
// among the kinds) and its layer above; its mask holds a bit for each layer it touches.
class LayeredBroadphase : public btBroadphaseInterface {
public:
    static constexpr int kStill = 64;
    static constexpr int kKindBits = 0xff;

    static int GroupOf(int kind, int layer) { return (kind & kKindBits) | (layer & 31) << kLayerShift; }
    static int LayerOf(const btBroadphaseProxy& proxy) { return (proxy.m_collisionFilterGroup >> kLayerShift) & 31; }

    LayeredBroadphase();
    ~LayeredBroadphase() override;
    LayeredBroadphase(const LayeredBroadphase&) = delete;
    LayeredBroadphase& operator=(const LayeredBroadphase&) = delete;

    // Gives a proxy new filter bits, moving it to its new layer's tree and pairing it there.
    void Refile(btBroadphaseProxy& proxy, int group, int mask);
    // Bullet's ray test, in the trees of the given layers only (a bit for each).
    void RayTest(const btVector3& from, const btVector3& to, btBroadphaseRayCallback& callback, const btVector3& low,
                 const btVector3& high, std::uint32_t layers);

    btBroadphaseProxy* createProxy(const btVector3& low, const btVector3& high, int shapeType, void* owner, int group,
                                   int mask, btDispatcher* dispatcher) override;
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void setAabb(btBroadphaseProxy* proxy, const btVector3& low, const btVector3& high, btDispatcher* dispatcher) override;
    void getAabb(btBroadphaseProxy* proxy, btVector3& low, btVector3& high) const override;
    void rayTest(const btVector3& from, const btVector3& to, btBroadphaseRayCallback& callback,
                 const btVector3& low = btVector3(0, 0, 0), const btVector3& high = btVector3(0, 0, 0)) override;
    void aabbTest(const btVector3& low, const btVector3& high, btBroadphaseAabbCallback& callback) override;
    void calculateOverlappingPairs(btDispatcher* dispatcher) override;
    btOverlappingPairCache* getOverlappingPairCache() override { return &pairs; }
    const btOverlappingPairCache* getOverlappingPairCache() const override { return &pairs; }
    void getBroadphaseAabb(btVector3& low, btVector3& high) const override;
    void resetPool(btDispatcher*) override {}
    void printStats() override {}

private:
    static constexpr int kLayerShift = 8;
    struct Proxy;
    struct Pairing;

    btDbvt& TreeFor(const btBroadphaseProxy& proxy);
    // Pairs the proxy with everything in the trees it may meet that its bounds overlap.
    void Pair(Proxy& proxy);
    void DropPairsApart(btDispatcher* dispatcher);
    template <class Visit>
    void ForEachTree(Visit visit);

    btHashedOverlappingPairCache pairs;
    std::array<btDbvt, 32> moving;  // by layer
    std::array<btDbvt, 32> still;
    btNodeStack stack;
    int lastId = 0;
    int newPairs = 1;     // since the last step
    int cleanupFrom = 0;  // where the next step's look for pairs come apart begins
};

}  // namespace engine
