#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/json.hpp"

namespace hw {

/// Authored data that is wrong; the message names the file and the place in it.
struct DataError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// The files under data/. A JSON file is named by its path there without the ending: "tables/units".
namespace DataFiles {

/// The full path of a file under data/, which is $HEARTHWALL_DATA or lies beside the build folder.
std::string path(std::string_view relative);
bool exists(std::string_view name);
/// Parsed once and kept. Throws DataError.
const Json& read(std::string_view name);
/// The sorted names of the files with this ending in a folder and below it: list("tables") has "tables/units".
std::vector<std::string> list(std::string_view folder, std::string_view ending = ".json");

/// Lets a test supply a file from memory, until `forgetProvided`.
void provide(std::string name, std::string text);
void forgetProvided();

}  // namespace DataFiles
}  // namespace hw
