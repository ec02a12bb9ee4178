/*
 * Turns one JSON dump into a single line for a person to read: time, screen, dialog and, while a
 * game is on, level, score and stars left. The object keeps the star count and score of the
 * previous board to report what was removed since, so dumps must go to the same object in the
 * order they were made.
 */
#include "DumpAccount.h"

#include <cJSON.h>

#include <cstdio>
#include <memory>

namespace {

// Frees the parsed tree on every return path of line().
struct Free {
  void operator()(cJSON* j) const { cJSON_Delete(j); }
};

int number(const cJSON* obj, const char* name, int missing = 0) {
  const cJSON* item = cJSON_GetObjectItemCaseSensitive(obj, name);
  return cJSON_IsNumber(item) ? static_cast<int>(item->valuedouble) : missing;
}

// Takes doubles, so patterns use %f forms even for whole numbers; text beyond 159 characters is
// cut.
std::string format(const char* pattern, double a, double b = 0, double c = 0) {
  char text[160];
  std::snprintf(text, sizeof text, pattern, a, b, c);
  return text;
}

}  // namespace

std::string DumpAccount::line(const std::string& dumpJson) {
  std::unique_ptr<cJSON, Free> dump(cJSON_Parse(dumpJson.c_str()));
  if (!cJSON_IsObject(dump.get())) return dumpJson;
  const cJSON* root = dump.get();
  const cJSON* t = cJSON_GetObjectItemCaseSensitive(root, "t");
  std::string out = format("%6.2f s  ", cJSON_IsNumber(t) ? t->valuedouble : 0.0);
  const cJSON* screen = cJSON_GetObjectItemCaseSensitive(root, "screen");
  std::string name =
      cJSON_IsString(screen) && *screen->valuestring ? screen->valuestring : "(no screen)";
  // A dialog up over the screen: its kind and text.
  const cJSON* dialog = cJSON_GetObjectItemCaseSensitive(root, "dialog");
  if (cJSON_IsObject(dialog)) {
    const cJSON* kind = cJSON_GetObjectItemCaseSensitive(dialog, "kind");
    const cJSON* text = cJSON_GetObjectItemCaseSensitive(dialog, "text");
    name += std::string(" under the dialog ") + (cJSON_IsString(kind) ? kind->valuestring : "?");
    if (cJSON_IsString(text) && *text->valuestring)
      name += std::string(" \"") + text->valuestring + "\"";
  }
  const cJSON* game = cJSON_GetObjectItemCaseSensitive(root, "game");
  const cJSON* board = cJSON_GetObjectItemCaseSensitive(root, "board");
  if (!cJSON_IsObject(game) || !cJSON_IsArray(board)) {
    // -1 marks that there is no earlier board, so the next one is not compared with a board from
    // before this screen.
    stars_ = -1;
    return out + name;
  }
  int stars = 0;
  const cJSON* column = nullptr;
  cJSON_ArrayForEach(column, board) {
    // Non-zero numbers count as stars: [[1, 0, 2], [0, 3]] gives 3.
    const cJSON* kind = nullptr;
    cJSON_ArrayForEach(kind, column) stars += cJSON_IsNumber(kind) && kind->valuedouble != 0;
  }
  const int score = number(game, "score");
  out += name + format(", level %.0f (goal %.0f): score %.0f", number(game, "level"),
                       number(game, "goal"), score);
  out += format(", %.0f stars left", stars);
  // Going from 100 stars to 97 and from score 200 to 245 adds "removed 3 stars (+45)"; a board
  // with as many stars or more adds nothing.
  if (stars_ >= 0 && stars < stars_) {
    out += format("; removed %.0f stars (+%.0f)", stars_ - stars, score - score_);
  }
  const cJSON* selection = cJSON_GetObjectItemCaseSensitive(root, "selection");
  const int selected = cJSON_IsArray(selection) ? cJSON_GetArraySize(selection) : 0;
  if (selected > 0) {
    const cJSON* first = cJSON_GetArrayItem(selection, 0);
    const cJSON* c = cJSON_GetArrayItem(first, 0);
    const cJSON* r = cJSON_GetArrayItem(first, 1);
    out += format("; %.0f selected at (%.0f, %.0f)", selected,
                  cJSON_IsNumber(c) ? c->valuedouble : 0, cJSON_IsNumber(r) ? r->valuedouble : 0);
  }
  // Stored last, once the comparison above has used the old values.
  stars_ = stars;
  score_ = score;
  return out;
}
