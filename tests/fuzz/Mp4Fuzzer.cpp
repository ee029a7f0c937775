/*
 * Writes the input to a temporary file, opens it through the MP4 upload stream and checks that the
 * length is unchanged. Only the size is compared, not the content.
 */
#include "core/services/media/upload/Mp4UploadStream.h"
#include "fuzz/Fuzzing.h"
#include "support/Testing.h"

#include <QTemporaryFile>

namespace jorvex {

void fuzz(const QByteArray& input)
{
    QTemporaryFile file;
    // The flush matters because the stream reopens the file by name and would miss buffered bytes.
    promise(file.open() && file.write(input) == input.size() && file.flush(),
            "the temporary folder has room");
    const auto body = await(mp4UploadStream(file.fileName(), input.size()));
    const auto stream = body.open();
    promise(stream && stream->readAll().size() == input.size(), "reordering neither adds nor loses a byte");
}

} // namespace jorvex
