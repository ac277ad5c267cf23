#pragma once

// What the player reads about a level brought back from the last run: the keys of its lines in
// assets/My/lang.txt, in one place.
namespace ResumeTexts {

inline constexpr const char* kTitle = "@resume.title";
inline constexpr const char* kLine = "@resume.line";
inline constexpr const char* kButton = "@btn.continue";

}  // namespace ResumeTexts
