#include "sheet/entity_files.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

#include "common/dxf_reader.h"
#include "common/work_ahead.h"
#include "machine/numbers.h"
#include "platform/helper_thread.h"
#include "sheet/blocks.h"

namespace cogo::sheet {
namespace {

constexpr std::size_t kMostAttributes = 64;

// Reads the groups of one entity into its item; the first group that should hold a number
// and does not makes the entity damaged.
class entity_fields {
  public:
    explicit entity_fields(const dxf_entity& e) : entity_(e) {}

    bool real(const dxf_group& g, double& out) {
        if (dxf_real(g.value, out)) return true;
        return bad(g);
    }
    bool integer(const dxf_group& g, int& out) {
        long long v = 0;
        if (!dxf_integer(g.value, v)) return bad(g);
        out = machine::saturate_int(v);
        return true;
    }
    const std::string& error() const { return error_; }

  private:
    bool bad(const dxf_group& g) {
        error_ = "line " + std::to_string(entity_.line) + ": group " + std::to_string(g.code) +
                 " of the " + entity_.type + " holds no number";
        return false;
    }

    const dxf_entity& entity_;
    std::string error_;
};

// A TEXT or an ATTRIB: the groups they share, and an attribute's tag and flags. A TEXT's
// vertical alignment is its group 73; an ATTRIB's is group 74 (its 73 is a field length).
bool read_text(const dxf_entity& e, bool attribute, text_item& t, std::string& error) {
    t = text_item();
    entity_fields f(e);
    bool ok = true;
    for (const dxf_group& g : e) {
        switch (g.code) {
            case 1:
                t.text = g.value;
                break;
            case 2:
                if (attribute) t.tag = g.value;
                break;
            case 7:
                t.style = g.value;
                break;
            case 8:
                t.layer = g.value;
                break;
            case 10:
                ok = f.real(g, t.first.x);
                break;
            case 20:
                ok = f.real(g, t.first.y);
                break;
            case 11:
                ok = f.real(g, t.align.x);
                t.has_align = true;
                break;
            case 21:
                ok = f.real(g, t.align.y);
                t.has_align = true;
                break;
            case 40:
                ok = f.real(g, t.height);
                break;
            case 41:
                ok = f.real(g, t.width_factor);
                break;
            case 50:
                ok = f.real(g, t.rotation);
                break;
            case 51:
                ok = f.real(g, t.oblique);
                break;
            case 70:
                if (attribute) ok = f.integer(g, t.flags);
                break;
            case 72:
                ok = f.integer(g, t.horizontal);
                break;
            case 73:
                if (!attribute) ok = f.integer(g, t.vertical);
                break;
            case 74:
                if (attribute) ok = f.integer(g, t.vertical);
                break;
            default:
                break;
        }
        if (!ok) break;
    }
    error = f.error();
    return ok;
}

bool read_insert(const dxf_entity& e, insert_item& insert, bool& attributes_follow,
                 std::string& error) {
    insert.layer.clear();
    insert.block.clear();
    insert.end_layer.clear();
    insert.attributes.clear();
    insert.at = {};
    insert.x_scale = insert.y_scale = insert.z_scale = 1.0;
    insert.rotation = 0.0;
    attributes_follow = false;
    entity_fields f(e);
    bool ok = true;
    int follow = 0;
    for (const dxf_group& g : e) {
        switch (g.code) {
            case 2:
                insert.block = g.value;
                break;
            case 8:
                insert.layer = g.value;
                break;
            case 10:
                ok = f.real(g, insert.at.x);
                break;
            case 20:
                ok = f.real(g, insert.at.y);
                break;
            case 41:
                ok = f.real(g, insert.x_scale);
                break;
            case 42:
                ok = f.real(g, insert.y_scale);
                break;
            case 43:
                ok = f.real(g, insert.z_scale);
                break;
            case 50:
                ok = f.real(g, insert.rotation);
                break;
            case 66:
                ok = f.integer(g, follow);
                break;
            default:
                break;
        }
        if (!ok) break;
    }
    attributes_follow = follow == 1;
    error = f.error();
    return ok;
}

std::string layer_of(const dxf_entity& e) {
    for (const dxf_group& g : e)
        if (g.code == 8) return g.value;
    return {};
}

}  // namespace

entity_file_result read_entity_file(std::FILE* file, drawing_sink& sink) {
    entity_file_result result;
    dxf_entity_reader reader(file);
    dxf_entity e;
    text_item text;
    insert_item insert;
    while (reader.next(e)) {
        if (e.type == "TEXT") {
            if (!read_text(e, false, text, result.error)) return result;
            sink.text(text);
            continue;
        }
        if (e.type != "INSERT") {
            ++result.left_out;
            continue;
        }
        bool attributes_follow = false;
        if (!read_insert(e, insert, attributes_follow, result.error)) return result;
        const std::size_t insert_line = e.line;
        insert.end_layer = insert.layer;
        while (attributes_follow) {
            if (!reader.next(e)) {
                result.error = !reader.error().empty()
                                   ? reader.error()
                                   : "line " + std::to_string(insert_line) +
                                         ": the attributes of the INSERT end without a SEQEND";
                return result;
            }
            if (e.type == "SEQEND") {
                insert.end_layer = layer_of(e);
                break;
            }
            if (e.type != "ATTRIB") {
                result.error = "line " + std::to_string(insert_line) +
                               ": the attributes of the INSERT end without a SEQEND";
                return result;
            }
            // The blocks the programs insert carry eight attributes at most; a run of
            // thousands is damage, and would only fill the memory.
            if (insert.attributes.size() == kMostAttributes) {
                result.error = "line " + std::to_string(insert_line) +
                               ": an INSERT with more than " + std::to_string(kMostAttributes) +
                               " attributes";
                return result;
            }
            if (!read_text(e, true, insert.attributes.emplace_back(), result.error)) return result;
        }
        if (block_named(insert.block))
            sink.insert(insert);
        else
            ++result.left_out;
    }
    result.error = reader.error();
    return result;
}

namespace {

using entity_item = std::variant<text_item, insert_item>;

// The items read, handed in batches from the helper that reads them to the thread that
// draws them; at most a few batches wait, so that the reading stays a little ahead.
class item_channel {
  public:
    void put(std::vector<entity_item>&& batch) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return waiting_.size() < kMostWaiting; });
        waiting_.push_back(std::move(batch));
        changed_.notify_all();
    }
    void close(entity_file_result&& result) {
        std::lock_guard lock(mutex_);
        result_ = std::move(result);
        closed_ = true;
        changed_.notify_all();
    }
    // The next batch; false once the reading has ended and every batch was taken.
    bool take(std::vector<entity_item>& batch) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return closed_ || !waiting_.empty(); });
        if (waiting_.empty()) return false;
        batch = std::move(waiting_.front());
        waiting_.pop_front();
        changed_.notify_all();
        return true;
    }
    entity_file_result& result() { return result_; }

  private:
    static constexpr std::size_t kMostWaiting = 8;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::vector<entity_item>> waiting_;
    bool closed_ = false;
    entity_file_result result_;
};

// The reading helper's sink: the items kept in batches for the channel. The entity files
// hold only texts and inserts.
class batching_sink : public drawing_sink {
  public:
    explicit batching_sink(item_channel& channel) : channel_(channel) {}
    void text(const text_item& x) override { keep(x); }
    void insert(const insert_item& x) override { keep(x); }
    void lot(const lot_item&) override {}
    void line(const line_item&) override {}
    void arc(const arc_item&) override {}
    void point(const point_item&) override {}
    void flush() {
        if (!batch_.empty()) channel_.put(std::move(batch_));
        batch_.clear();
    }

  private:
    static constexpr std::size_t kItemsABatch = 512;
    template <class item>
    void keep(const item& x) {
        batch_.emplace_back(x);
        if (batch_.size() >= kItemsABatch) flush();
    }
    item_channel& channel_;
    std::vector<entity_item> batch_;
};

}  // namespace

entity_file_result read_entity_file_ahead(std::FILE* file, drawing_sink& sink) {
    if (helpers_for_this_machine(1) == 0) return read_entity_file(file, sink);
    item_channel channel;
    std::thread reader = platform::start_helper_thread([file, &channel] {
        batching_sink batches(channel);
        entity_file_result result = read_entity_file(file, batches);
        batches.flush();
        channel.close(std::move(result));
    });
    std::vector<entity_item> batch;
    while (channel.take(batch))
        for (const entity_item& item : batch) {
            if (const text_item* t = std::get_if<text_item>(&item))
                sink.text(*t);
            else
                sink.insert(std::get<insert_item>(item));
        }
    reader.join();
    return std::move(channel.result());
}

}  // namespace cogo::sheet
