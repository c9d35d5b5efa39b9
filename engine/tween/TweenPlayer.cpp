/*
 * Keeps one Tween handle and maps calls made by name onto it. Play builds the tween through the
 * subclass's Create when there is none to reuse, and otherwise restarts or resumes the one it has.
 * OnDestroy kills it along with the component.
 */
#include "engine/tween/TweenPlayer.h"


namespace engine {

void TweenPlayer::Reflect(Type<TweenPlayer>& type) {
    RegisterEaseNames();
    RegisterTweenOptionNames();
    type.Field("duration", &TweenPlayer::duration)
        .Field("ease", &TweenPlayer::ease)
        .Field("loops", &TweenPlayer::loops)
        .Field("loopType", &TweenPlayer::loopType)
        .Field("delay", &TweenPlayer::delay)
        .Field("relative", &TweenPlayer::relative)
        .Field("autoplay", &TweenPlayer::autoplay)
        .Method("Play", &TweenPlayer::Play)
        .Method("Restart", &TweenPlayer::Restart)
        .Method("Pause", &TweenPlayer::Pause)
        .Method("Resume", &TweenPlayer::Resume)
        .Method("Stop", &TweenPlayer::Stop);
}

void TweenPlayer::Start() {
    if (autoplay) Play();
}

void TweenPlayer::OnDestroy() { tween.Kill(); }

void TweenPlayer::Play() {
    // Completion is tested first: with auto-kill off a finished tween still counts as alive, and
    // merely unpausing it would leave it at its end.
    if (tween.IsComplete()) {
        tween.Restart();
    } else if (tween.IsActive()) {
        tween.Play();
    } else {
        // Kept after completing, so that a replay starts again from the first start value.
        tween = Create().SetLoops(loops, loopType).SetDelay(delay).SetRelative(relative).SetAutoKill(false);
        // Setting Default as well would overwrite an ease that Create had already chosen.
        if (ease != Ease::Default) tween.SetEase(ease);
    }
}

void TweenPlayer::Restart() {
    if (tween.IsActive())
        tween.Restart();
    else
        Play();
}

void TweenPlayer::Pause() { tween.Pause(); }

void TweenPlayer::Resume() { tween.Play(); }

void TweenPlayer::Stop() { tween.Kill(); }

}  // namespace engine
