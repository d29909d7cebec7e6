#include "dbase/ndx.h"

#include <algorithm>
#include <cstring>

#include "dbase/status.h"

// Building a whole index at once from its keys: sorted, then packed into
// full nodes level by level from the leaves up (what re-indexing uses).
namespace dbase {

void NdxEntries::reserve(std::size_t count) {
  keys_.reserve(count * std::size_t(keyLength_));
  records_.reserve(count);
}

void NdxEntries::add(std::string_view key, std::uint32_t record) {
  const std::size_t kl = static_cast<std::size_t>(keyLength_);
  key = key.substr(0, kl);
  keys_.append(key);
  keys_.append(kl - key.size(), ' ');
  records_.push_back(record);
}

// The packed shape, shared by a bulk build and the writing of a created
// index: as few nodes per level as hold the items, their sizes differing by
// at most one, the larger ones first.
std::size_t NdxIndex::packedNodes(std::size_t items) const {
  const std::size_t perNode = static_cast<std::size_t>(keysPerNode_);
  return std::max<std::size_t>((items + perNode - 1) / perNode, 1);
}

std::size_t NdxIndex::packedTake(std::size_t items, std::size_t nodes, std::size_t node) {
  return items / nodes + (node < items % nodes ? 1 : 0);
}

int NdxIndex::build(const NdxEntries& entries, std::vector<std::uint32_t>& dropped) {
  dropped.clear();
  if (root_ == NoNode || !fresh_ || nodes_[root_].count() != 0) return status::InvalidHandle;
  if (entries.keyLength() != keyLength_) return status::BufferLength;
  const std::size_t kl = static_cast<std::size_t>(keyLength_);
  std::vector<std::uint32_t> order(entries.size());
  for (std::size_t i = 0; i < order.size(); ++i) {
    if (entries.record(i) == 0) return status::BadRecordNumber;
    order[i] = static_cast<std::uint32_t>(i);
  }
  // Sorted by the keys as big-endian 64-bit words (blank-padded), which order
  // as the bytes do and compare without a call per byte run.
  const std::size_t words = (kl + 7) / 8;
  std::vector<std::uint64_t> packed(entries.size() * words);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const auto* k = reinterpret_cast<const unsigned char*>(entries.key(i));
    for (std::size_t w = 0; w < words; ++w) {
      std::uint64_t v = 0;
      for (std::size_t b = w * 8; b < w * 8 + 8; ++b) v = v << 8 | (b < kl ? k[b] : ' ');
      packed[i * words + w] = v;
    }
  }
  std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
    const std::uint64_t* wa = packed.data() + std::size_t(a) * words;
    const std::uint64_t* wb = packed.data() + std::size_t(b) * words;
    for (std::size_t w = 0; w < words; ++w)
      if (wa[w] != wb[w]) return wa[w] < wb[w];
    return entries.record(a) < entries.record(b);
  });
  if (unique_) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
      if (kept > 0 && std::memcmp(entries.key(order[kept - 1]), entries.key(order[i]), kl) == 0)
        dropped.push_back(entries.record(order[i]));
      else
        order[kept++] = order[i];
    }
    order.resize(kept);
    std::sort(dropped.begin(), dropped.end());
  }

  nodes_.clear();
  freeIds_.clear();
  std::vector<std::uint32_t> level;
  const std::size_t leaves = packedNodes(order.size());
  for (std::size_t g = 0, from = 0; g < leaves; ++g) {
    const std::size_t take = packedTake(order.size(), leaves, g);
    const std::uint32_t id = newNode(true);
    Node& n = nodes_[id];
    n.refs.resize(take);
    n.keys.resize(take * kl);
    for (std::size_t i = 0; i < take; ++i) {
      const std::uint32_t e = order[from + i];
      n.refs[i] = entries.record(e);
      std::memcpy(n.keys.data() + i * kl, entries.key(e), kl);
    }
    level.push_back(id);
    from += take;
  }
  while (level.size() > 1) {
    std::vector<std::uint32_t> up;
    const std::size_t parents = packedNodes(level.size());
    for (std::size_t g = 0, from = 0; g < parents; ++g) {
      const std::size_t take = packedTake(level.size(), parents, g);
      const std::uint32_t id = newNode(false);
      Node& n = nodes_[id];
      n.refs.assign(level.begin() + std::ptrdiff_t(from), level.begin() + std::ptrdiff_t(from + take));
      n.maxRecs.assign(take, 0);
      n.keys.assign(take * kl, ' ');
      for (std::size_t i = 0; i < take; ++i) setMaxFromChild(id, static_cast<int>(i));
      up.push_back(id);
      from += take;
    }
    level = std::move(up);
  }
  root_ = level.front();
  ++version_;
  pos_ = Pos::BeforeFirst;
  return commit();
}

}  // namespace dbase
