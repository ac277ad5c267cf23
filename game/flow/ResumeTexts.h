#pragma once

// What the player reads about a level brought back from the last run, in one place for translation.
namespace ResumeTexts {

inline constexpr const char* kTitle = "继续游戏";
inline constexpr const char* kLine = "上次的关卡还没有完成\n时间和进度都已为你保留";
inline constexpr const char* kButton = "继续游戏";

}  // namespace ResumeTexts
