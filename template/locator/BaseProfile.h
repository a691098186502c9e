#pragma once
// The player's profile: every property is one integer in the settings store, read and written
// on each access (nothing is cached). Setters flush the store at once.
namespace Template {

class BaseProfile {
  public:
    enum class GameMode { Mode1 = 0, Mode2 = 1, Mode3 = 2 };

    // The single profile.
    static BaseProfile& instance();

    // True on the first read after installation: that read stores 0 (without flushing), so
    // every later read is false.
    bool firstLaunch();
    void firstLaunch(bool value);
    // True until a game stores 0 under "firstApplicationLaunch" / "firstGameLaunch".
    bool firstApplicationLaunch() const;
    bool firstGameLaunch() const;
    GameMode currentGameMode() const;
    void currentGameMode(GameMode value);
    int score() const;
    void score(int value);
    int highscore() const;
    void highscore(int value);
    // 2000 on a fresh store.
    int Money() const;
    void Money(int value);
    int Reputation() const;
    void Reputation(int value);
    int gold() const;
    void gold(int value);
    int difficulty() const;
    void difficulty(int value);

    // Flushes the settings store to disk.
    void Save();

  private:
    BaseProfile() = default;
};

}  // namespace Template
