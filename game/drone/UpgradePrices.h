#pragma once
// Prices of the next upgrade steps and the max flags, saved with the drone data.
namespace DronData {

class UpgradePrices {
  public:
    // The price of the first step of each upgrade, and what every step bought adds to it.
    static constexpr int startPrice = 300;
    static constexpr int priceStep = 90;

    static int ColorUpgrade() { return colorUpgrade; }
    static int SpeedUpgrade() { return speedUpgrade; }
    static bool IsMaxSpeed() { return isMaxSpeed; }
    static int CapacityUpgrade() { return capacityUpgrade; }
    static bool IsMaxCapacity() { return isMaxCapacity; }
    static int ComfortUpgrade() { return comfortUpgrade; }
    static bool IsMaxComfort() { return isMaxComfort; }

    // Each step costs 90 more than the one before.
    static void SpeedPriceUp() { speedUpgrade += priceStep; }
    static void CapacityPriceUp() { capacityUpgrade += priceStep; }
    static void ComfortPriceUp() { comfortUpgrade += priceStep; }
    static void SetMaxSpeed() { isMaxSpeed = true; }
    static void SetMaxComfort() { isMaxComfort = true; }
    static void SetMaxCapacity() { isMaxCapacity = true; }

    // Writes the prices and flags to the settings store and flushes it.
    static void SaveData();
    // Writes them without the flush, for a caller that commits them in its own transaction
    // (the drone data's save, so that a purchase's level and price are never stored apart).
    static void WriteData();
    // Reads them back, keeping the current values where nothing is stored; a stored price
    // outside startPrice to the price of the last step is brought to the nearest (logged).
    static void LoadData();
    // Back to the starting prices (in-process tests).
    static void Reset();

    static inline int colorUpgrade = 300;
    static inline int speedUpgrade = startPrice;
    static inline bool isMaxSpeed = false;
    static inline int capacityUpgrade = startPrice;
    static inline bool isMaxCapacity = false;
    static inline int comfortUpgrade = startPrice;
    static inline bool isMaxComfort = false;
};

}  // namespace DronData
