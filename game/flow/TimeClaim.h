#pragma once

// Who claims the game's time (engine::TimeOwner), lowest priority first: the pause menu stops
// whatever slow motion runs beneath it, and the bullet camera's slow motion plays over the SLOW-MO
// toggle, which comes back when the camera is done.
enum TimeClaim : int { SlowmoToggle, BulletCamera, Pause };
