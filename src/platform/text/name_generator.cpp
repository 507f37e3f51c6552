#include "platform/text/name_generator.hpp"

#include "platform/base/data_files.hpp"
#include "platform/base/random.hpp"

namespace hw {

std::string randomName(int gender, RandomSource& random) {
    const Json& syllables = DataFiles::read("text/names")[gender == 2 ? "female" : "male"];
    std::string name;
    for (const char* part : {"starts", "endings"}) {
        name += syllables[part][random.range(0, syllables[part].size())].asString();
    }
    return name;
}

}  // namespace hw
