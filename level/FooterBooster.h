#pragma once
// The footer power-ups, as far as the remote tuning reaches them: after how many
// uses of each the extra hint stops showing.
class FooterBooster {
public:
    static inline int requiredUseNumberForAdditionalInfo_Bomb = 4;
    static inline int requiredUseNumberForAdditionalInfo_Freeze = 4;
    static inline int requiredUseNumberForAdditionalInfo_ColorBomb = 4;
};
