// The stand-in host's session core: the user's input queue and the transcript.
//
// Everything the real host would take from the keyboard and mouse comes from
// one queue of script lines, filled by cadhost from a script or standard
// input, or by a test. Consumers pull from it:
//   - the command prompt and every acedGet* prompt take one answer
//     (input_next_answer): the text up to the next blank or line end; a line
//     that holds nothing is Enter (an empty answer), a line holding only "^C"
//     is Esc; prompts that take text with blanks take the rest of the line;
//   - dialogs take whole lines starting with "@" (input_next_dialog_line);
//   - ";" lines are comments and never reach a consumer.
// An exhausted queue answers every prompt as Esc does.
//
// The transcript records what a user would see on the screen: prompts and the
// answers echoed after them, printed lines, alerts and dialogs. It is kept in
// memory and, when a file is set, written through to it.
#pragma once
#include <string>

namespace arv {

// What a prompt got from the queue.
enum class AnswerKind {
  Text,    // an answer, possibly empty (Enter)
  Cancel,  // "^C" or the queue ran out
};

struct Answer {
  AnswerKind kind = AnswerKind::Cancel;
  std::wstring text;
  bool exhausted = false;  // Cancel because nothing was left
};

// Appends lines (split at line ends; CR LF and LF both end a line).
void input_push_text(const std::wstring& text);
void input_push_line(const std::wstring& line);
// Puts the lines of a script file before everything still queued (the rest
// of the current line runs after them), as the SCRIPT command runs a file.
void input_insert_script(const std::wstring& text);
// True while answers come from such a script file (its lines still queued
// or one being answered): CMDACTIVE shows it with bit 4.
bool input_in_script_file();
// Drops everything still queued, including the rest of the current line.
void input_clear();
// True when no answer is left (the rest of the current line included).
bool input_exhausted();
// True when the next answer starts a new line (nothing of the current line is left).
bool input_at_line_start();

// The next answer. With blanks_allowed the rest of the current line is the
// answer; otherwise the text up to the next blank or the line end.
Answer input_next_answer(bool blanks_allowed = false);

// The whole next line when it starts with "@" (dialog actions), with the "@"
// removed; false when the next line is anything else or nothing is left.
// Only whole lines are taken: a partly consumed line is never a dialog line.
bool input_next_dialog_line(std::wstring& line);

// The next line without taking it (comments skipped); false when none.
bool input_peek_line(std::wstring& line);

// Transcript.
void transcript_write(const std::wstring& text);
// Starts writing through to a file (UTF-8); an empty path stops it.
bool transcript_set_file(const std::string& path);
const std::wstring& transcript_text();
void transcript_clear();

}  // namespace arv
