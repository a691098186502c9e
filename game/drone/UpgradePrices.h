#pragma once
// Prices of the next upgrade steps and the max flags, saved with the drone data.
namespace DronData {

class UpgradePrices {
  public:
    static int ColorUpgrade() { return colorUpgrade; }
    static int SpeedUpgrade() { return speedUpgrade; }
    static bool IsMaxSpeed() { return isMaxSpeed; }
    static int CapacityUpgrade() { return capacityUpgrade; }
    static bool IsMaxCapacity() { return isMaxCapacity; }
    static int ComfortUpgrade() { return comfortUpgrade; }
    static bool IsMaxComfort() { return isMaxComfort; }

    // Each step costs 90 more than the one before.
    static void SpeedPriceUp() { speedUpgrade += 90; }
    static void CapacityPriceUp() { capacityUpgrade += 90; }
    static void ComfortPriceUp() { comfortUpgrade += 90; }
    static void SetMaxSpeed() { isMaxSpeed = true; }
    static void SetMaxComfort() { isMaxComfort = true; }
    static void SetMaxCapacity() { isMaxCapacity = true; }

    // Writes the prices and flags to the settings store and flushes it.
    static void SaveData();
    // Reads them back, keeping the current values where nothing is stored.
    static void LoadData();
    // Back to the starting prices (in-process tests).
    static void Reset();

    static inline int colorUpgrade = 300;
    static inline int speedUpgrade = 300;
    static inline bool isMaxSpeed = false;
    static inline int capacityUpgrade = 300;
    static inline bool isMaxCapacity = false;
    static inline int comfortUpgrade = 300;
    static inline bool isMaxComfort = false;
};

}  // namespace DronData
