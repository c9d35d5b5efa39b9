/*
 * Works out the bullets left each frame; shown starts at -1, so even a first count of 0 gets
 * written.
 */
#include "game/player/ScopeBulletCount.h"

#include <string>

void ScopeBulletCount::Reflect(engine::Type<ScopeBulletCount>& type) {
    type.Field("scope", &ScopeBulletCount::scope).Field("label", &ScopeBulletCount::label);
}

void ScopeBulletCount::Update() {
    if (!scope || !label) return;
    const int left = scope->countOfBullets - scope->currentBullet;
    if (left == shown) return;
    shown = left;
    label->text = std::to_string(left) + " / " + std::to_string(scope->countOfBullets);
}
