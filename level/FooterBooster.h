#pragma once
// The footer power-ups, as far as the remote tuning and the pause dialog reach
// them: after how many uses of each the extra hint stops showing, and the pause
// they hold while a bomb or a colour bomb is being aimed, which whoever resumes
// play must respect.
class FooterBooster {
public:
    static inline int requiredUseNumberForAdditionalInfo_Bomb = 4;
    static inline int requiredUseNumberForAdditionalInfo_Freeze = 4;
    static inline int requiredUseNumberForAdditionalInfo_ColorBomb = 4;
    static inline bool gameplayPausedByPowerUp = false;
};
