#pragma once
// Random pickup drops of a level. The values are kept (and a remote row can
// replace them), but no pickups are dropped in play, so nothing acts on them.

struct ItemConfig {
    int maxItems = 5;
    float randomCoef = 30;  // per cent chance per qualifying explosion
    int minExplodeBalls = 4;
    float gapTime = 11;  // seconds between two drops
};
