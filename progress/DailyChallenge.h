// The daily challenge's rules and words, shared by the statistics screen, which runs the challenge,
// and the block style popup, which tells how a locked style is won. Stateless free functions over the
// day's numbers (today's target, today's total, the total the statistics screen last saw today).
#pragma once

#include <string>

namespace daily_challenge {

/// `score` in percent of `target`, computed wide so a large total cannot wrap; 0 without a target.
int percentOf(int score, int target);

/// The challenge's bubble: how many points today win a new block style.
std::string reachTargetText(int target);

/// The challenge's bubble once today's target was reached and its style won.
inline constexpr const char* kCompletedText = "Completed";

/// What a tap on a locked block style says: the challenge's own words while today's target is ahead;
/// once it is reached, that the statistics screen hands the style over; once that is done, that the
/// day's challenge is completed and the next comes tomorrow.
std::string lockedStyleText(int target, int today, int lastSeen);

} // namespace daily_challenge
