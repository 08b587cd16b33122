#pragma once
// Test names for parameterised cases that carry a readable `name`: spaces become
// underscores, as GoogleTest allows only letters, digits and underscores.
#include <string>

namespace st::test {

struct CaseName {
    template <class Info>
    std::string operator()(const Info& info) const {
        std::string name = info.param.name;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    }
};

}  // namespace st::test
