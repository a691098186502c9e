/*
 * Keeps two texts per reward in the settings store: the release date and the date for which the
 * bonus was granted. The bonus counts as granted only while the two are equal, so a new date from
 * the configuration makes it payable again.
 */
#include "bonus/items/DatedBonusItem.h"

#include "platform/core/Debug.h"
#include "platform/prefs/Prefs.h"

namespace GameDev::DailyBonusManager {

// Without a reward the key is the bare prefix, which all such items share.
std::string DatedBonusItem::Key(const char* prefix) const {
    return prefix + (reward ? reward->id : std::string());
}

std::string DatedBonusItem::ReleaseDateString() const {
    const std::string key = Key(RELEASE_DATE_STRING_KEY);
    // The first read seeds the store with the item's own date; from then on the stored text wins
    // over the field.
    if (!platform::Prefs::HasKey(key)) {
        platform::Prefs::SetString(key, releaseDateString);
        platform::Prefs::Save();
    }
    return platform::Prefs::GetString(key);
}

void DatedBonusItem::ReleaseDateString(const std::string& value) {
    const std::string key = Key(RELEASE_DATE_STRING_KEY);
    if (!platform::Prefs::HasKey(key) || platform::Prefs::GetString(key) != value) {
        platform::Prefs::SetString(key, value);
        platform::Prefs::Save();
    }
    ChangeReleaseDate();
}

std::optional<platform::DateTime> DatedBonusItem::TryReleaseDate() const {
    const std::optional<platform::DateTime> date =
        platform::DateTime::TryParseExact(ReleaseDateString(), dateFormat);
    if (!date) return std::nullopt;
    // Relabels the parsed ticks as UTC without shifting them: a text saying 10:00 means 10:00 UTC.
    return platform::DateTime(date->Ticks(), platform::DateTimeKind::Utc);
}

platform::DateTime DatedBonusItem::ReleaseDate() const {
    if (std::optional<platform::DateTime> date = TryReleaseDate()) return *date;
    const std::string text = ReleaseDateString();
    // Handlers ask repeatedly, so the same bad text is logged once in a row.
    if (text != loggedBadText_) {
        loggedBadText_ = text;
        platform::Debug::LogError("DatedBonusItem: the release date \"" + text.substr(0, 64) +
                                  "\" of \"" + (reward ? reward->id : "") + "\" is not " +
                                  dateFormat + "; the bonus stays locked");
    }
    // The latest possible date keeps a handler's due test false.
    return platform::DateTime::MaxValue();
}

bool DatedBonusItem::Granted() const {
    const std::string key = Key(GRANTED_KEY);
    return platform::Prefs::HasKey(key) && platform::Prefs::GetString(key) == ReleaseDateString();
}

void DatedBonusItem::MarkGranted() {
    platform::Prefs::SetString(Key(GRANTED_KEY), ReleaseDateString());
    platform::Prefs::Save();
}

}  // namespace GameDev::DailyBonusManager
