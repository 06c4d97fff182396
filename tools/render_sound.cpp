// tidy_sound: renders sound recipes to WAV files for listening, and says how loud and long they
// are. Reads only the recipe files it is given; writes only the files it is told to.
//
//   tidy_sound cue01                  render assets/sounds/cue01.json to cue01.wav
//   tidy_sound path/to/x.json -o x.wav [--mono]
//   tidy_sound --all OUT_DIR          every recipe of assets/sounds/, with the time each took
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "runtime/media/synth/recipe_parser.h"
#include "runtime/media/synth/renderer.h"
#include "runtime/media/synth/sound_files.h"
#include "runtime/media/synth/wav.h"

namespace {

using namespace rt::synth;

const char* kUsage =
    "usage: tidy_sound NAME|RECIPE.json [-o OUT.wav] [--mono] [--sounds DIR]\n"
    "       tidy_sound --all OUT_DIR [--sounds DIR]\n";

double to_db(double v) {
    return v > 0 ? 20 * std::log10(v) : -999;
}

void print_stats(const std::string& name, const Sound& s, double ms) {
    double peak = 0, sum = 0;
    for (float x : s.samples) {
        peak = std::max(peak, static_cast<double>(std::abs(x)));
        sum += static_cast<double>(x) * x;
    }
    double rms = s.samples.empty() ? 0 : std::sqrt(sum / static_cast<double>(s.samples.size()));
    std::printf("%-12s %7.3f s  peak %6.1f dBFS  rms %6.1f dBFS  %s rendered in %.1f ms\n",
                name.c_str(), s.seconds(), to_db(peak), to_db(rms), s.loop ? "loop" : "    ", ms);
}

// A sound name is looked up in the sounds folder; anything with a ".json" is a file.
RecipeResult load(const std::string& what, const std::string& sounds_dir) {
    if (what.ends_with(".json")) return load_recipe(what);
    if (!is_sound_name(what)) return {std::nullopt, "\"" + what + "\" is not a sound name"};
    return load_recipe(sounds_dir + "/" + what + ".json");
}

int render_one(const std::string& what, std::string out, bool mono, const std::string& dir) {
    RecipeResult recipe = load(what, dir);
    if (!recipe.recipe) {
        std::fprintf(stderr, "tidy_sound: %s\n", recipe.error.c_str());
        return 1;
    }
    auto t0 = std::chrono::steady_clock::now();
    Sound sound = render(*recipe.recipe);
    double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    if (mono) sound = to_mono(sound);
    if (out.empty()) out = std::filesystem::path(what).stem().string() + ".wav";
    if (!write_wav(out, sound)) {
        std::fprintf(stderr, "tidy_sound: cannot write %s\n", out.c_str());
        return 1;
    }
    print_stats(std::filesystem::path(what).stem().string(), sound, ms);
    return 0;
}

int render_all(const std::string& out_dir, const std::string& dir) {
    std::error_code ec;
    std::filesystem::create_directories(out_dir, ec);
    int failures = 0;
    auto t0 = std::chrono::steady_clock::now();
    for (const std::string& name : list_sounds(dir))
        failures +=
            render_one(dir + "/" + name + ".json", out_dir + "/" + name + ".wav", false, dir);
    double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    std::printf("all sounds in %.0f ms (with writing the files)\n", ms);
    return failures ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string what, out, all_dir, sounds_dir = TIDY_SOURCE_DIR "/assets/sounds";
    bool mono = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        bool has_value = i + 1 < argc;
        if (arg == "-o" && has_value)
            out = argv[++i];
        else if (arg == "--sounds" && has_value)
            sounds_dir = argv[++i];
        else if (arg == "--all" && has_value)
            all_dir = argv[++i];
        else if (arg == "--mono")
            mono = true;
        else if (what.empty() && !arg.starts_with("-"))
            what = arg;
        else {
            std::fputs(kUsage, stderr);
            return 2;
        }
    }
    if (!all_dir.empty()) return render_all(all_dir, sounds_dir);
    if (what.empty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    return render_one(what, out, mono, sounds_dir);
}
