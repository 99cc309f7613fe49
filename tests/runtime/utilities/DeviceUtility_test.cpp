/*
 * Checks how a device id is hashed from a machine id file or, when no usable one is given, from a
 * random id kept on disk, and how the running machine is described. The fixture writes candidate
 * files below its data directory and passes their paths in, so the first three tests do not depend
 * on the host's own files. The last test asks the real host, so it mostly asserts shapes and
 * prefixes and compares a whole string only on one known distribution.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/utsname.h>

#include "runtime/utilities/DeviceUtility.h"
#include "support/EngineTest.h"

namespace DeviceUtility = TovGenerics::Utilities::DeviceUtility;

namespace {

// The hash literals in the first two tests belong to this value, so changing it means computing
// them again.
constexpr const char* MachineId = "0123456789abcdef0123456789abcdef";

bool IsLowerHex(const std::string& text, std::size_t length) {
    return text.size() == length && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

// A file that cannot be opened reads as an empty string, because the iterator of a failed stream
// equals the end iterator at once. The lookups below /etc rely on this.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class DeviceUtilityTest : public TestSupport::EngineTest {
protected:
    std::string Write(const std::string& name, const std::string& content) {
        std::string path = dataDir + "/" + name;
        std::ofstream(path) << content;
        return path;
    }
    std::string StoredIdFile() const { return dataDir + "/kept/device-id"; }
};

} // namespace

TEST_F(DeviceUtilityTest, MachineIdIsTurnedIntoItsKeyedHash) {
    std::vector<std::string> files{Write("machine-id", std::string(MachineId) + "\n")};
    std::string id = DeviceUtility::DeviceUniqueIdFrom(files, StoredIdFile());
    // HMAC-SHA-256 of the machine id under the default key, computed independently.
    EXPECT_EQ(id, "587695850de4ef67349dc99281d4d3ae1522f952d656fa9de4ab52980489c502");
    EXPECT_EQ(DeviceUtility::DeviceUniqueIdFrom(files, StoredIdFile()), id);
    // With a machine id at hand the fallback must not run, so no id may have been stored.
    EXPECT_FALSE(std::filesystem::exists(StoredIdFile()));

    // The key is shared by the whole process, so it is put back for later tests. EXPECT_NE lets
    // the test go on after a failed comparison, so the restore still happens.
    std::string savedKey = DeviceUtility::uniqueIdKey;
    DeviceUtility::uniqueIdKey = "another.app";
    EXPECT_NE(DeviceUtility::DeviceUniqueIdFrom(files, StoredIdFile()), id);
    DeviceUtility::uniqueIdKey = savedKey;
}

TEST_F(DeviceUtilityTest, FilesWithoutAMachineIdAreSkipped) {
    // The first path does not exist, the second holds text that is no machine id, and the third
    // holds the id without a line end. Getting the same hash as in the test above shows that the
    // newline there was not hashed.
    std::vector<std::string> files{dataDir + "/missing", Write("first-boot", "uninitialized\n"),
                                   Write("dbus-id", MachineId)};
    EXPECT_EQ(DeviceUtility::DeviceUniqueIdFrom(files, StoredIdFile()),
              "587695850de4ef67349dc99281d4d3ae1522f952d656fa9de4ab52980489c502");
}

TEST_F(DeviceUtilityTest, WithoutAMachineIdARandomIdIsMadeOnceAndKept) {
    std::vector<std::string> none{dataDir + "/missing"};
    std::string first = DeviceUtility::DeviceUniqueIdFrom(none, StoredIdFile());
    EXPECT_TRUE(IsLowerHex(first, 64)) << first;
    std::string kept = ReadAll(StoredIdFile());
    // Only the first 32 characters are checked, so the file may go on after them, for example with
    // a line end.
    EXPECT_TRUE(IsLowerHex(kept.substr(0, 32), 32)) << kept;
    EXPECT_EQ(DeviceUtility::DeviceUniqueIdFrom(none, StoredIdFile()), first);

    // A damaged file is replaced by a new id.
    std::ofstream(StoredIdFile()) << "garbage";
    std::string replaced = DeviceUtility::DeviceUniqueIdFrom(none, StoredIdFile());
    EXPECT_NE(replaced, first);
    EXPECT_EQ(DeviceUtility::DeviceUniqueIdFrom(none, StoredIdFile()), replaced);
}

TEST_F(DeviceUtilityTest, ThisMachinesDescriptions) {
    std::string id = DeviceUtility::GetDeviceUniqueId();
    EXPECT_TRUE(IsLowerHex(id, 64)) << id;
    EXPECT_EQ(DeviceUtility::GetDeviceUniqueId(), id);
    // The raw id must not show through in the public one. Cutting at 32 characters drops the line
    // end, and an empty result skips the check, because find would report an empty string at
    // position 0.
    std::string machineId = ReadAll("/etc/machine-id").substr(0, 32);
    if (!machineId.empty()) {
        EXPECT_EQ(id.find(machineId), std::string::npos);
    }

    utsname system{};
    ASSERT_EQ(uname(&system), 0);
    std::string os = DeviceUtility::GetDeviceOs();
    // A reverse search starting at 0 can match only at the very beginning, so this is a prefix
    // test.
    EXPECT_EQ(os.rfind(std::string(system.sysname) + " " + system.release, 0), 0u) << os;
    if (ReadAll("/etc/os-release").find("PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"") !=
        std::string::npos) {
        EXPECT_EQ(os,
                  std::string(system.sysname) + " " + system.release + " (Debian GNU/Linux 12 (bookworm))");
    }
    EXPECT_FALSE(DeviceUtility::GetDeviceModel().empty());
}
