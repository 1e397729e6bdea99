// What the message line says while debugging, and the helper's troubles in the pupil's words.
#pragma once

#include <string>

namespace tolvik {

inline constexpr char kDebugStartingMessage[] = "Отладка: программа компилируется и запускается в терминале…";
inline constexpr char kWaitingForInputMessage[] = "Программа ждёт ввода в терминале";
inline constexpr char kDebugRunningMessage[] = "Отладка: программа выполняется";
inline constexpr char kDebugEndedMessage[] = "Отладка окончена: программа завершилась.";
inline constexpr char kDebugStoppedMessage[] = "Отладка остановлена: программа завершена.";
inline constexpr char kDebugDisconnectedMessage[] = "Отладка окончена: связь с программой прервалась.";
inline constexpr char kNotDebuggingMessage[] = "Команда работает во время отладки: начните её командой «Отладка».";
inline constexpr char kStopDebuggingQuestion[]
    = "Идёт отладка. Изменить текст программы можно, только остановив отладку: строки программы в терминале уже не "
      "совпадут с текстом. Остановить отладку?";
inline constexpr char kNoDebuggerMessage[]
    = "Отладчик не запустился: в выбранной JDK нет модуля отладчика Java jdk.jdi (или самой программы java). "
      "Выберите в настройках полную JDK (например, из пакета openjdk-17-jdk).";
inline constexpr char kNoHelperMessage[]
    = "Отладчик не найден: в папке программы нет файла helpers/debugger.jar. Переустановите Tolvik-mini.";

// "Отладка: остановка на строке 12 (точка остановки)" and the like.
std::string StopMessage(const std::string& reason, int line);

// The line of the call chain: "Main.square, строка 6".
std::string CallText(const std::string& method, int line);

} // namespace tolvik
