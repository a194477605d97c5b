// The korven executable: keeps an unpacked copy of the payload it carries in the per-user
// install folder, then starts the engine library from there and hands it the console.

#include <cstddef>
#include <cstdio>

#include "launcher/arguments.h"
#include "launcher/fail.h"
#include "launcher/files.h"
#include "launcher/install_folder.h"
#include "launcher/install_payload.h"
#include "launcher/payload.h"
#include "launcher/runtime_start.h"
#include "launcher/stamp.h"
#include "platform/heap_warmup.h"

using namespace korven::launcher;

namespace {
// Room to spare for what the engine's start-up allocates with the whole shipped world (about
// 1.5 MiB): the content, its tables and the first screens.
constexpr std::size_t HEAP_AT_START = std::size_t{4} << 20;
}  // namespace

int main(int argc, char** argv) {
    const Payload payload = embedded_payload();
    // --help and --version answer from what the executable carries: no folder is touched.
    if (const LaunchRequest request = read_arguments(argc, argv); request != LaunchRequest::Play)
        return answer_request(request, payload.digest, stdout, stderr);
    if (Status status = check_payload(payload); !status.ok()) {
        fail(CANNOT_READ_PAYLOAD, status.message());
    }

    const auto folder = install_folder(process_environment());
    if (Status status = make_folders(folder, 0755); !status.ok()) {
        fail(CANNOT_CREATE_FOLDER, status.message());
    }

    // A current stamp is read without the lock: the ordinary start waits for nobody.
    if (!stamp_is_current(folder, payload.digest)) {
        InstallOutcome installed = install_payload(payload.archive, payload.digest, folder);
        if (!installed.status.ok()) fail(installed.failure_format, installed.status.message());
    }

    korven::platform::warm_up_heap(HEAP_AT_START);
    return start_runtime(folder / "runtime", folder / "app");
}
