/*
 * Builds a display name from three draws: an adjective, a noun and a number. The draws come from
 * the shared generator in a fixed order, so adding, dropping or swapping one changes the names
 * that a seed gives.
 */
#include "src/online/NameGenerator.h"

#include <fmt/format.h>

#include "engine/platform/Log.h"
#include "engine/platform/Random.h"

namespace Caramora {

// The position in the list decides which word a draw picks, so reordering changes seeded names.
// The size in the type must match the words: a missing one would leave a null pointer at the end.
const std::array<const char*, 52> NameGenerator::kAdjectives = {
    "Aggressive", "Agreeable",   "Alive",     "Amused",      "Ambitious",   "Bad",        "Bright",
    "Calm",       "Charming",    "Cheerful",  "Clever",      "Delightful",  "Distinct",   "Colossal",
    "Dangerous",  "Eager",       "Elegant",   "Encouraging", "Energetic",   "Glamorous",  "Good",
    "Great",      "Handsome",    "Hilarious", "Immense",     "Jolly",       "Lazy",       "Lively",
    "Mysterious", "Magnificent", "Modern",    "Naughty",     "Outstanding", "Powerful",   "Precious",
    "Quaint",     "Rich",        "Sleepy",    "Smiling",     "Sparkling",   "Successful", "Talented",
    "Tough",      "Unusual",     "Polite",    "Proud",       "Plain",       "Thankful",   "Scary",
    "Victorious", "Wicked",      "Zealous"};

const std::array<const char*, 19> NameGenerator::kNouns = {
    "Arbiter",  "CEO",        "Consultant", "Connoisseur", "Entrepreneur", "Expert",    "Developer",
    "Graduate", "Guru",       "Manager",    "Lecturer",    "Master",       "President", "Professional",
    "Teacher",  "Specialist", "Supervisor", "Tycoon",      "Technician"};

std::string NameGenerator::GetRandomName() {
    std::string adjective = kAdjectives[eng::Random::Range(0, static_cast<int>(kAdjectives.size()))];
    const std::string noun = kNouns[eng::Random::Range(0, static_cast<int>(kNouns.size()))];
    const int randomNumber = eng::Random::Range(0, 99);
    eng::Log::Info("randomNumber : " + std::to_string(randomNumber));
    // Padding to three digits gives the number a fixed width, 7 becoming "007".
    const std::string number = fmt::format("{:03d}", randomNumber);
    // Three pairings ("Outstanding" + "Entrepreneur") run one letter over; shortening the adjective
    // keeps the name acceptable to the backend without changing which words were drawn.
    const std::size_t room = kMaxNameLength - noun.size() - number.size();
    // "Entrepreneur" has 12 letters, which leaves 25 - 12 - 3 = 10, so "Outstanding" becomes
    // "Outstandin". The subtraction is unsigned, so a noun of more than 22 letters would wrap
    // around and disable this limit.
    if (adjective.size() > room) adjective.resize(room);
    const std::string name = adjective + noun + number;
    eng::Log::Info("randomName : " + name);
    return name;
}

}  // namespace Caramora
