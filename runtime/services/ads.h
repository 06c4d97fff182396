/*
 * Puts adverts behind one abstract interface, with one implementation that does nothing and one
 * that keeps a record. Neither of the two shows an advert. The recording one takes its answers
 * from public fields, which a test sets beforehand and reads back afterwards.
 */
#pragma once
// The advertising service: interstitial adverts of one default placement.
#include <string>
#include <vector>

namespace rt {

class AdService {
public:
    // Services owns its service through a pointer to this base, so deletion goes through here.
    virtual ~AdService() = default;
    virtual bool supported() const = 0;
    virtual void initialize(const std::string& game_id, bool test_mode) = 0;
    virtual bool initialized() const = 0;
    virtual bool ready() const = 0;
    virtual void show() = 0;
    virtual void set_metadata(const std::string& category, const std::string& key,
                              const std::string& value) = 0;
    // Whether an advert covers the game now.
    virtual bool showing() const { return false; }
};

// No adverts: reports itself unsupported and does nothing.
class NullAdService : public AdService {
public:
    bool supported() const override { return false; }
    void initialize(const std::string&, bool) override {}
    bool initialized() const override { return false; }
    bool ready() const override { return false; }
    void show() override {}
    void set_metadata(const std::string&, const std::string&, const std::string&) override {}
};

// For tests: records every call and answers as told.
class RecordingAdService : public AdService {
public:
    bool is_supported = true;
    // Does not depend on is_initialized: ready() answers true even before initialize(), unless the
    // test clears this.
    bool is_ready = true;
    // Calls in order, one text each: initialize("abc", true) adds "initialize abc", without the
    // test flag. The queries add nothing.
    std::vector<std::string> calls;
    int initialize_count = 0, show_count = 0;
    std::string game_id;
    bool test_mode = false;
    bool is_initialized = false;

    bool supported() const override { return is_supported; }
    void initialize(const std::string& id, bool test) override {
        ++initialize_count;
        // A repeated call overwrites the id and the flag; only the count and the list show that
        // there were several.
        game_id = id;
        test_mode = test;
        is_initialized = true;
        calls.push_back("initialize " + id);
    }
    bool initialized() const override { return is_initialized; }
    bool ready() const override { return is_ready; }
    void show() override {
        ++show_count;
        calls.push_back("show");
    }
    void set_metadata(const std::string& category, const std::string& key,
                      const std::string& value) override {
        calls.push_back("metadata " + category + " " + key + " " + value);
    }
};

}  // namespace rt
