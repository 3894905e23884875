#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tarsel {

class Profile;

inline constexpr std::string_view kAddressListKey = "AddressName";
// Every stored list (addresses, placemarks) ends each entry with this.
inline constexpr std::string_view kListTerminator = "~`~";
// What a deleted address becomes, so that the entries after it keep their
// places in the NAV POS bar.
inline constexpr std::string_view kDeletedAddressRecord = "***,0,0,";

// A name as the stored list keeps it: "%", ",", "`" and "~" written "%25",
// "%2C", "%60" and "%7E", so that a name holding a comma or the terminator
// comes back whole; every other byte as it is.
std::string encodeAddressName(std::string_view name);
// The reverse, for exactly those four escapes; any other "%" stays as it is,
// so names stored before they were encoded read as they always did.
std::string decodeAddressName(std::string_view stored);

// One searched address: its name (decoded), and latitude and longitude as the
// page wrote them.
struct Address {
  std::string name;
  std::string latitude;
  std::string longitude;
  bool deleted = false;

  // "name,lat,lon," with the name encoded; kDeletedAddressRecord once deleted.
  std::string record() const;
};

// Entries of the stored value, each ended by "~`~"; reading stops at the first
// entry without its terminator or that is empty. Missing fields read empty.
std::vector<Address> parseAddressRecords(std::string_view value);

// The searched addresses, in the order found; an entry's index is its place
// under "History Location" and stays put when an earlier one is deleted.
class AddressList {
 public:
  AddressList() = default;
  explicit AddressList(std::vector<Address> entries) : entries_(std::move(entries)) {}

  const std::vector<Address>& entries() const { return entries_; }
  void read(const Profile& profile);

  // Adds the address unless a live entry has the same name (exact, case
  // sensitive), then writes the list. False when it was already there.
  bool add(Profile& profile, Address address);
  // Marks the entry deleted and writes the list without it. False for an index
  // outside the list or one already deleted.
  bool remove(Profile& profile, size_t index);

  // The stored value: the live entries, each ended by "~`~".
  std::string storedValue() const;

 private:
  std::vector<Address> entries_;
};

}  // namespace tarsel
