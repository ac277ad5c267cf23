/*
 * Runs one on/off switch for sound, music or vibration, chosen by `type`. Init reads the setting
 * from DataMgr and shows it; Clicked flips `isOn`, stores it and repaints the icon.
 */
#include "game/flow/ControlTool.h"

#include "engine/ui/Image.h"
#include "game/flow/DataMgr.h"
#include "game/flow/SoundMgr.h"

bool ControlTool::Stored() const {
    switch (type) {
        case CONTROL_TYPE::SOUND:
            return DataMgr::Sound();
        case CONTROL_TYPE::MUSIC:
            return DataMgr::Music();
        case CONTROL_TYPE::VIBRATION:
            return DataMgr::Vibration();
    }
    // Reached only by a type without a case above, which then shows as off.
    return false;
}

void ControlTool::Store(bool on) const {
    switch (type) {
        case CONTROL_TYPE::SOUND:
            DataMgr::SetSound(on);
            break;
        case CONTROL_TYPE::MUSIC:
            DataMgr::SetMusic(on);  // the setter pauses or resumes the music
            break;
        case CONTROL_TYPE::VIBRATION:
            DataMgr::SetVibration(on);
            break;
    }
}

void ControlTool::Init() {
    isOn = Stored();
    Set_ControlState();
}

void ControlTool::Clicked() {
    isOn = !isOn;
    Store(isOn);
    Set_ControlState();
    // Comes after Store, so the click is requested with the new setting already in place.
    SoundMgr::PlayOneShot(Clips::CLICK);
}

void ControlTool::Set_ControlState() {
    if (img_Target) img_Target->SetSprite(img_Icons[isOn ? 1 : 0]);
}
