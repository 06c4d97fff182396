#pragma once
// Lets a tap button pass a text: when the button on the same object completes a tap, the named
// call `method` goes to `target` with `text` as its argument (a tap button alone passes numbers).
#include <string>

#include "runtime/script/script.h"

namespace game {

class TextCall : public rt::Script {
    RT_COMPONENT(TextCall)
public:
    rt::ObjectHandle target;
    std::string method;
    std::string text;

    void start() override;
};

}  // namespace game
