#pragma once
// The music loop of a scene: the looping AudioSource on the same object, its
// volume from the "music_on" switch, and fades for scene transitions. The music
// ignores the listener volume, so muting effects never touches it.
#include "engine/Audio.h"
#include "engine/Coroutine.h"
#include "engine/Object.h"
#include "engine/Singleton.h"

namespace st {

class BackgroundMusic : public MonoBehaviour {
  public:
    // Its fades only change the music's volume.
    bool ChangesOnlyLooks() const override { return true; }
    enum class Fade { In = 0, Out = 1 };

    static inline InstanceSlot<BackgroundMusic> Instance;

    // The music player found on this object when it starts.
    Ref<AudioSource> m_audioSource;
    // The scene comes in with its music rising from silence.
    bool fadeInOnStart = false;

    ~BackgroundMusic() override;
    void Start() override;
    void OnDestroy() override;

    // Both do nothing while music is switched off. A running fade gives way to the new one.
    void FadeIn();
    void FadeOut();
    // Ramps the volume 0.0 -> 0.6 (In) or 0.6 -> 0.0 (Out) over about `time` seconds.
    Coroutine FadeAudio(float time, Fade fadeType);
    // Ends a running fade where it is (the music button sets the volume itself).
    void StopFade();

  private:
    void StartFade(Fade fadeType);
    CoroutineId fade_ = 0;
};

}  // namespace st
