#pragma once
// A dated bonus: its reward is granted once, when its release date arrives. The date is a text
// ("MM/dd/yyyy HH:mm", UTC) set in the content and replaced by the remote configuration; the
// text in use is kept under "ReleaseDateString" + the reward's id, and the date of a grant
// under "GrantedReleaseDate" + the id, so that a grant is never paid again at a later launch.
#include <memory>
#include <optional>
#include <string>

#include "bonus/items/AbstractBonusItem.h"
#include "bonus/items/BonusReward.h"

namespace GameDev::DailyBonusManager {

class DatedBonusItem : public AbstractBonusItem {
  public:
    static constexpr const char* RELEASE_DATE_STRING_KEY = "ReleaseDateString";
    static constexpr const char* GRANTED_KEY = "GrantedReleaseDate";
    static constexpr const char* dateFormat = "MM/dd/yyyy HH:mm";

    // The saved text; when nothing is saved yet, releaseDateString is saved first.
    std::string ReleaseDateString() const;
    // Saves the text when it differs from the saved one, then raises onChangeReleaseDate.
    void ReleaseDateString(const std::string& value);
    // The saved text read exactly in dateFormat; nothing when it does not parse.
    std::optional<platform::DateTime> TryReleaseDate() const;
    // TryReleaseDate, or the latest moment (never due) when the text does not parse; that is
    // logged once per text.
    platform::DateTime ReleaseDate() const override;
    // The date comes from its text only: writing it does nothing.
    void ReleaseDate(const platform::DateTime&) override {}

    // True when the reward was granted for the release date now in use.
    bool Granted() const;
    // Records the grant for the release date now in use (and flushes the store).
    void MarkGranted();

    std::string releaseDateString;
    std::shared_ptr<BonusReward> reward;

  private:
    std::string Key(const char* prefix) const;
    mutable std::string loggedBadText_;
};

}  // namespace GameDev::DailyBonusManager
