#include "engine/physics/LayeredBroadphase.h"

#include <algorithm>
#include <bit>

namespace engine {
namespace {

// A moving proxy's tree bounds are this much wider than its own, as in Bullet's broadphase, so
// that one that moves a little is not filed again every step.
constexpr btScalar kMargin = 0.05f;

// Bullet's tree files a leaf beside the one whose centre is nearest, taking the second child on a
// tie, so leaves that coincide (a burst of bullets from one muzzle) would line up in one branch as
// deep as their number, and each filed or moved would walk all of it. Each leaf's tree bounds are
// widened by a little of its own, drawn from its id, so that coincident leaves spread over the tree
// as if filed in a random order. Wider bounds only add pairs the narrowphase turns away.
constexpr btScalar kSpread = 0.1f;

btDbvtVolume TreeBounds(const btVector3& low, const btVector3& high, int id) {
    const std::uint32_t scrambled = static_cast<std::uint32_t>(id) * 2654435761u;  // Knuth's multiplicative hash
    const btScalar spread = kSpread * static_cast<btScalar>(scrambled >> 8) / static_cast<btScalar>(1u << 24);
    return btDbvtVolume::FromMM(low, high + btVector3(spread, spread, spread));
}

}  // namespace

struct LayeredBroadphase::Proxy : btBroadphaseProxy {
    Proxy(const btVector3& low, const btVector3& high, void* owner, int group, int mask)
        : btBroadphaseProxy(low, high, owner, group, mask) {}
    btDbvt* tree = nullptr;
    btDbvtNode* leaf = nullptr;
};

// Adds a pair for each leaf met, as Bullet's broadphase does: the pair cache asks the world's
// filter first.
struct LayeredBroadphase::Pairing : btDbvt::ICollide {
    Pairing(LayeredBroadphase& owner, Proxy& searching) : broadphase(owner), proxy(searching) {}
    void Process(const btDbvtNode* leaf) override {
        auto* other = static_cast<Proxy*>(leaf->data);
        if (other == &proxy) return;
        broadphase.pairs.addOverlappingPair(&proxy, other);
        ++broadphase.newPairs;
    }
    LayeredBroadphase& broadphase;
    Proxy& proxy;
};

LayeredBroadphase::LayeredBroadphase() = default;

LayeredBroadphase::~LayeredBroadphase() = default;

btDbvt& LayeredBroadphase::TreeFor(const btBroadphaseProxy& proxy) {
    const auto layer = static_cast<std::size_t>(LayerOf(proxy));
    return (proxy.m_collisionFilterGroup & kStill) ? still[layer] : moving[layer];
}

template <class Visit>
void LayeredBroadphase::ForEachTree(Visit visit) {
    for (btDbvt& tree : moving)
        if (tree.m_root) visit(tree);
    for (btDbvt& tree : still)
        if (tree.m_root) visit(tree);
}

void LayeredBroadphase::Pair(Proxy& proxy) {
    const bool isStill = proxy.m_collisionFilterGroup & kStill;
    Pairing pairing(*this, proxy);
    const btDbvtVolume& bounds = proxy.leaf->volume;
    for (auto layers = static_cast<std::uint32_t>(proxy.m_collisionFilterMask); layers != 0; layers &= layers - 1) {
        const auto layer = static_cast<std::size_t>(std::countr_zero(layers));
        if (moving[layer].m_root) moving[layer].collideTVNoStackAlloc(moving[layer].m_root, bounds, stack, pairing);
        if (!isStill && still[layer].m_root) still[layer].collideTVNoStackAlloc(still[layer].m_root, bounds, stack, pairing);
    }
}

btBroadphaseProxy* LayeredBroadphase::createProxy(const btVector3& low, const btVector3& high, int, void* owner, int group,
                                                  int mask, btDispatcher*) {
    auto* proxy = new Proxy(low, high, owner, group, mask);
    proxy->m_uniqueId = ++lastId;
    proxy->tree = &TreeFor(*proxy);
    proxy->leaf = proxy->tree->insert(TreeBounds(low, high, proxy->m_uniqueId), proxy);
    Pair(*proxy);
    return proxy;
}

void LayeredBroadphase::destroyProxy(btBroadphaseProxy* base, btDispatcher* dispatcher) {
    auto* proxy = static_cast<Proxy*>(base);
    proxy->tree->remove(proxy->leaf);
    pairs.removeOverlappingPairsContainingProxy(proxy, dispatcher);
    delete proxy;
}

void LayeredBroadphase::Refile(btBroadphaseProxy& base, int group, int mask) {
    auto& proxy = static_cast<Proxy&>(base);
    if (proxy.m_collisionFilterGroup == group && proxy.m_collisionFilterMask == mask) return;
    proxy.m_collisionFilterGroup = group;
    proxy.m_collisionFilterMask = mask;
    if (btDbvt& tree = TreeFor(proxy); &tree != proxy.tree) {
        btDbvtVolume bounds = proxy.leaf->volume;
        proxy.tree->remove(proxy.leaf);
        proxy.tree = &tree;
        proxy.leaf = tree.insert(bounds, &proxy);
    }
    Pair(proxy);
}

void LayeredBroadphase::setAabb(btBroadphaseProxy* base, const btVector3& low, const btVector3& high, btDispatcher*) {
    auto& proxy = static_cast<Proxy&>(*base);
    btDbvtVolume bounds = TreeBounds(low, high, proxy.m_uniqueId);
    proxy.m_aabbMin = low;
    proxy.m_aabbMax = high;
    // A proxy that jumped clear of where it was is filed tight; one still within reach gets the margin.
    if (!Intersect(proxy.leaf->volume, bounds)) proxy.tree->update(proxy.leaf, bounds);
    else if (!proxy.tree->update(proxy.leaf, bounds, kMargin)) return;  // its tree bounds hold it still
    Pair(proxy);
}

void LayeredBroadphase::getAabb(btBroadphaseProxy* proxy, btVector3& low, btVector3& high) const {
    low = proxy->m_aabbMin;
    high = proxy->m_aabbMax;
}

void LayeredBroadphase::rayTest(const btVector3& from, const btVector3& to, btBroadphaseRayCallback& callback,
                                const btVector3& low, const btVector3& high) {
    RayTest(from, to, callback, low, high, ~0u);
}

void LayeredBroadphase::RayTest(const btVector3& from, const btVector3& to, btBroadphaseRayCallback& callback,
                                const btVector3& low, const btVector3& high, std::uint32_t layers) {
    struct Visit : btDbvt::ICollide {
        explicit Visit(btBroadphaseRayCallback& found) : callback(found) {}
        void Process(const btDbvtNode* leaf) override { callback.process(static_cast<btBroadphaseProxy*>(leaf->data)); }
        btBroadphaseRayCallback& callback;
    } visit(callback);
    for (; layers != 0; layers &= layers - 1) {
        const auto layer = static_cast<std::size_t>(std::countr_zero(layers));
        for (btDbvt* tree : {&moving[layer], &still[layer]})
            if (tree->m_root)
                tree->rayTestInternal(tree->m_root, from, to, callback.m_rayDirectionInverse, callback.m_signs,
                                      callback.m_lambda_max, low, high, stack, visit);
    }
}

void LayeredBroadphase::aabbTest(const btVector3& low, const btVector3& high, btBroadphaseAabbCallback& callback) {
    struct Visit : btDbvt::ICollide {
        explicit Visit(btBroadphaseAabbCallback& found) : callback(found) {}
        void Process(const btDbvtNode* leaf) override { callback.process(static_cast<btBroadphaseProxy*>(leaf->data)); }
        btBroadphaseAabbCallback& callback;
    } visit(callback);
    const btDbvtVolume bounds = btDbvtVolume::FromMM(low, high);
    ForEachTree([&](btDbvt& tree) { tree.collideTVNoStackAlloc(tree.m_root, bounds, stack, visit); });
}

void LayeredBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
    ForEachTree([](btDbvt& tree) { tree.optimizeIncremental(1); });
    DropPairsApart(dispatcher);
}

// As in Bullet's broadphase: each step looks at a tenth of the pairs, or at as many as were made
// since the last step if that is more, and drops those whose tree bounds have come apart.
void LayeredBroadphase::DropPairsApart(btDispatcher* dispatcher) {
    btBroadphasePairArray& all = pairs.getOverlappingPairArray();
    int looks = std::min(all.size(), std::max(newPairs, all.size() / 10));
    for (int i = 0; i < looks; ++i) {
        const btBroadphasePair& pair = all[(cleanupFrom + i) % all.size()];
        const auto& a = static_cast<const Proxy&>(*pair.m_pProxy0);
        const auto& b = static_cast<const Proxy&>(*pair.m_pProxy1);
        if (Intersect(a.leaf->volume, b.leaf->volume)) continue;
        // The last pair takes the dropped one's place, and is looked at in its turn.
        pairs.removeOverlappingPair(pair.m_pProxy0, pair.m_pProxy1, dispatcher);
        --looks;
        --i;
    }
    cleanupFrom = all.size() > 0 ? (cleanupFrom + looks) % all.size() : 0;
    newPairs = 1;
}

void LayeredBroadphase::getBroadphaseAabb(btVector3& low, btVector3& high) const {
    bool any = false;
    btDbvtVolume bounds = btDbvtVolume::FromCR(btVector3(0, 0, 0), 0);
    const auto add = [&](const btDbvt& tree) {
        if (!tree.m_root) return;
        if (any) Merge(bounds, tree.m_root->volume, bounds);
        else bounds = tree.m_root->volume;
        any = true;
    };
    for (const btDbvt& tree : moving) add(tree);
    for (const btDbvt& tree : still) add(tree);
    low = bounds.Mins();
    high = bounds.Maxs();
}

}  // namespace engine
