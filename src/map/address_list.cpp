/*
 * Keeps the searched-address history as one profile string. Each entry is "name,lat,lon," ended by
 * the list terminator, and names are escaped so that a comma or a terminator byte survives. read
 * parses the stored value into entries. add and remove change the in-memory vector and then
 * rewrite the whole value through storedValue, which skips deleted entries. A deleted entry stays
 * in the vector, so later indexes do not shift until the list is read again.
 */
#include "map/address_list.h"

#include "base/profile.h"
#include "map/map_host_state.h"

namespace tarsel {
namespace {

struct Escape {
  char byte;
  std::string_view text;
};
// '%' is escaped too, so a literal "%2C" in a name is stored as "%252C" and decodes back to "%2C",
// not to a comma.
constexpr Escape kEscapes[] = {{'%', "%25"}, {',', "%2C"}, {'`', "%60"}, {'~', "%7E"}};

// The n-th comma-separated field, empty when the record has fewer fields.
std::string_view field(std::string_view record, int n) {
  for (int i = 0; i < n; ++i) {
    const size_t comma = record.find(',');
    if (comma == std::string_view::npos) return {};
    // field("a,b,c,", 2) gives "c"; field("a", 1) runs out of commas and gives an empty view.
    record.remove_prefix(comma + 1);
  }
  return record.substr(0, record.find(','));
}

}  // namespace

std::string encodeAddressName(std::string_view name) {
  std::string out;
  out.reserve(name.size());
  for (char c : name) {
    bool escaped = false;
    for (const Escape& e : kEscapes) {
      if (c == e.byte) {
        out += e.text;
        escaped = true;
        break;
      }
    }
    if (!escaped) out += c;
  }
  return out;
}

std::string decodeAddressName(std::string_view stored) {
  std::string out;
  out.reserve(stored.size());
  for (size_t i = 0; i < stored.size(); ++i) {
    bool decoded = false;
    if (stored[i] == '%') {
      for (const Escape& e : kEscapes) {
        // substr clamps at the end of the text, so a trailing "%" or "%2" matches no escape and is
        // copied as it stands.
        if (stored.substr(i, e.text.size()) == e.text) {
          out += e.byte;
          // With the loop's own ++i, this skips the whole escape: for "%2C", i advances by 2 here
          // and then by 1.
          i += e.text.size() - 1;
          decoded = true;
          break;
        }
      }
    }
    if (!decoded) out += stored[i];
  }
  return out;
}

std::string Address::record() const {
  if (deleted) return std::string(kDeletedAddressRecord);
  // Name "A,B" with latitude "1" and longitude "2" gives "A%2CB,1,2,".
  return encodeAddressName(name) + ',' + latitude + ',' + longitude + ',';
}

std::vector<Address> parseAddressRecords(std::string_view value) {
  std::vector<Address> list;
  while (true) {
    const size_t end = value.find(kListTerminator);
    // An empty entry ends reading just as a missing terminator does, so entries after it are not
    // read.
    if (end == std::string_view::npos || end == 0) break;
    const std::string_view record = value.substr(0, end);
    value.remove_prefix(end + kListTerminator.size());
    Address address;
    address.name = decodeAddressName(field(record, 0));
    address.latitude = std::string(field(record, 1));
    address.longitude = std::string(field(record, 2));
    list.push_back(std::move(address));
  }
  return list;
}

void AddressList::read(const Profile& profile) {
  // Replaces every entry, including any that were only marked deleted.
  entries_ = parseAddressRecords(profile.getString(kMapStateSection, kAddressListKey));
}

bool AddressList::add(Profile& profile, Address address) {
  // Deleted entries do not count, so a removed name can be added again.
  for (const Address& a : entries_)
    if (!a.deleted && a.name == address.name) return false;
  address.deleted = false;
  entries_.push_back(std::move(address));
  profile.writeString(kMapStateSection, kAddressListKey, storedValue());
  return true;
}

bool AddressList::remove(Profile& profile, size_t index) {
  if (index >= entries_.size() || entries_[index].deleted) return false;
  entries_[index].deleted = true;
  profile.writeString(kMapStateSection, kAddressListKey, storedValue());
  return true;
}

std::string AddressList::storedValue() const {
  std::string value;
  for (const Address& a : entries_) {
    // Deleted entries are left out and the stored list closes up. After deleting index 1 of three,
    // two entries are stored, and on the next read the former index 2 becomes index 1.
    if (a.deleted) continue;
    value += a.record();
    value += kListTerminator;
  }
  return value;
}

}  // namespace tarsel
