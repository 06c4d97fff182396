/*
 * Holds an action back until the digits asked for in words have been tapped in order. ask hands
 * the action to the scene's panel and switches the panel on, on_enable draws and shows a code, and
 * key compares each tap with it. The action waits in then_, and closing the panel drops it, so a
 * dismissed request cannot run at a later opening.
 */
#include "shell/grownup_gate.h"

#include <random>

#include "runtime/engine.h"
#include "runtime/media/sprite_renderer.h"
#include "runtime/media/text.h"
#include "shell/messages.h"
#include "shell/translation.h"

namespace game {

namespace {
constexpr const char* kGateName = "grownupgate";
constexpr float kUnlitAlpha = 0.25f;

// A stream of its own, never seeded from the run: the game's seeded draws (a scenario's
// --seed) stay the same whether or not a gate was opened, and the code cannot be known ahead.
std::mt19937& code_stream() {
    static std::mt19937 stream{std::random_device{}()};
    return stream;
}

std::string draw_code() {
    std::uniform_int_distribution<int> digit(0, 9);
    std::string code;
    // A repeated digit is drawn again: 7, 7, 2, 5 gives "725". The loop can end because kDigits is
    // well below the ten digits there are.
    while (static_cast<int>(code.size()) < GrownUpGate::kDigits) {
        const char c = static_cast<char>('0' + digit(code_stream()));
        // Three different digits: "seven, seven, seven" reads like a mistake.
        if (code.find(c) == std::string::npos) code += c;
    }
    return code;
}
}  // namespace

RT_REGISTER(GrownUpGate) {
    c.field("prompt", &GrownUpGate::prompt);
    c.field("entered", &GrownUpGate::entered);
    c.field("code", &GrownUpGate::code);
    c.field("wrongTries", &GrownUpGate::wrongTries);
    c.method("close", &GrownUpGate::close);
    c.method("key", &GrownUpGate::key);
}

RT_REGISTER(GatedLink) {
    c.field("link", &GatedLink::link);
    c.method("open", &GatedLink::open);
}

void GatedLink::open() {
    GrownUpGate::open_link(engine(), link);
}

void GrownUpGate::open_link(rt::Engine& engine, const std::string& link) {
    // The link is copied because the action may run long after this call has returned; the engine
    // is held by reference and must outlive the wait.
    ask(engine, [&engine, link] { engine.services().open_link(engine.events(), link); });
}

void GrownUpGate::ask(rt::Engine& engine, std::function<void()> then) {
    rt::GameObject* panel =
        engine.services().app().grownup_gate ? engine.scene().find_any(kGateName) : nullptr;
    GrownUpGate* gate = panel ? panel->get<GrownUpGate>() : nullptr;
    if (!gate) {
        then();
        return;
    }
    gate->then_ = std::move(then);
    panel->set_active(false);  // a fresh code even when it was showing already
    panel->set_active(true);
    engine.events().record("call", "grownupgate");
}

std::string GrownUpGate::question(const std::string& digits) {
    std::string words;
    // Each character must be '0' to '9', as it indexes the word table without a check.
    for (char c : digits) {
        if (!words.empty()) words += ", ";
        words += tr(msg::kDigitWords[c - '0']);
    }
    return fill(tr(msg::kTapTheNumbers), "digits", words);
}

void GrownUpGate::on_enable() {
    code = draw_code();
    typed_.clear();
    wrongTries = 0;
    light(0);
    show(question(code));
}

void GrownUpGate::close() {
    then_ = nullptr;
    typed_.clear();
    object().set_active(false);
}

void GrownUpGate::key(int digit_plus_one) {
    // Button value 8 stands for digit 7.
    const char digit = static_cast<char>('0' + digit_plus_one - 1);
    // Before the first opening the code is empty; leaving here keeps the index below within it.
    if (code.size() != static_cast<std::size_t>(kDigits)) return;
    // The wrong tap is used up and does not begin the next try: for "725", tapping 7, 7 clears the
    // entry, and 7 is needed once more.
    if (digit != code[typed_.size()]) {
        typed_.clear();
        light(0);
        if (++wrongTries >= kTriesAllowed) close();
        return;
    }
    typed_ += digit;
    light(static_cast<int>(typed_.size()));
    if (typed_ != code) return;
    // Moved out first because close clears then_. Closing before the call also lets the action
    // open the gate again without having it shut afterwards.
    std::function<void()> then = std::move(then_);
    close();
    if (then) then();
}

void GrownUpGate::show(const std::string& question_text) {
    auto* text = prompt ? prompt->get<rt::Text>() : nullptr;
    if (text) text->text = question_text;
}

void GrownUpGate::light(int count) {
    for (int i = 0; i < static_cast<int>(entered.size()); ++i) {
        rt::GameObject* dot = entered[static_cast<std::size_t>(i)].get();
        auto* sprite = dot ? dot->get<rt::SpriteRenderer>() : nullptr;
        if (sprite) sprite->color.a = i < count ? 1.0f : kUnlitAlpha;
    }
}

}  // namespace game
