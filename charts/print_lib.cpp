// The program's current printer and the test stand-in for the system's
// printers.
#include "charts/print_lib.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPrinterInfo>
#include <QTemporaryFile>
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/atomic_file.h"
#include "platform/print_queue.h"

namespace orvex {

namespace {

// The installed PrinterScript, or null when the system's printers are used; every lookup of
// printers, default printer, steps and job paths below branches on it.
PrinterScript* gScript = nullptr;

// Whether the PDF file at `path` was written whole. Qt's PDF writer does not
// report a failed write (a full disk, a file-size limit); its end mark
// "%%EOF" is written last.
bool PdfWrittenWhole(const QString& path) {
    // A file shorter than six bytes answers false without being read; otherwise only its last 32
    // bytes are searched, e.g. a 1000-byte file from byte 968 on.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || f.size() < 6) return false;
    f.seek(std::max<qint64>(0, f.size() - 32));
    return f.readAll().contains("%%EOF");
}

// The PDF file's entry in InstalledPrinters is this prefix plus its path; ShownName,
// PdfFileCurrent and DeviceName compare whole strings built this way.
const char* kPdfFileName = "PDF file: ";

}  // namespace

// ---- Test script -----------------------------------------------------------

PrinterScript::PrinterScript() {
    // Resets first so no device or job made for the previous printers carries over into the
    // script.
    ProgramPrinter::Instance().Reset();
    gScript = this;
}

PrinterScript::~PrinterScript() {
    // Any job still open is dropped here too, before the system's printers come back.
    ProgramPrinter::Instance().Reset();
    gScript = nullptr;
}

// Jobs are numbered from 1, as EndDoc stamps them on the recorded texts.
QStringList PrinterScript::ShownTexts(int job) const {
    QStringList shown;
    for (const PrintedText& t : texts)
        if (t.job == job && t.Shown()) shown << t.text;
    return shown;
}

PrinterScript* PrinterScript::Current() {
    return gScript;
}

// ---- The current printer ------------------------------------------------------

ProgramPrinter& ProgramPrinter::Instance() {
    // Made at the first use, so the post routine below is registered only if an application exists
    // by then.
    static ProgramPrinter printer;
    return printer;
}

namespace {
// The printer device belongs to the application's printing system: it is
// let go while the application still exists.
void ReleasePrinterAtExit() {
    // The job is dropped first because SelectPrinter does nothing while a job is open.
    ProgramPrinter::Instance().AbortDoc();
    ProgramPrinter::Instance().SelectPrinter(-1);
}
}  // namespace

ProgramPrinter::ProgramPrinter() {
    if (QCoreApplication::instance()) qAddPostRoutine(ReleasePrinterAtExit);
    font_ = QFont("Arial", 10);
}

QStringList ProgramPrinter::SystemPrinters() const {
    // With a script installed, its list replaces the system's list wholly.
    return gScript ? gScript->printers : QPrinterInfo::availablePrinterNames();
}

QStringList ProgramPrinter::InstalledPrinters() const {
    QStringList names = SystemPrinters();
    // Appended last, so the indexes of the system printers in SelectPrinter stay the same.
    if (!pdfFile_.isEmpty()) names << kPdfFileName + pdfFile_;
    return names;
}

QString ProgramPrinter::ShownName(const QString& deviceName) const {
    // After "fix.pdf" has been printed once, the entry shows "fix-2.pdf" (see NextPdfFileName).
    if (!pdfFile_.isEmpty() && deviceName == kPdfFileName + pdfFile_)
        return kPdfFileName + NextPdfFileName();
    return deviceName;
}

bool ProgramPrinter::PdfFileCurrent() const {
    return !pdfFile_.isEmpty() && DeviceName() == kPdfFileName + pdfFile_;
}

void ProgramPrinter::TakeSetup(const QString& name, const QPageSize* paper) {
    if (JobOpen() || name.isEmpty()) return;
    picked_ = name;
    // The paper is copied; null keeps each printer's own.
    paper_ = paper ? std::make_unique<QPageSize>(*paper) : nullptr;
    // Dropping the device makes Device() build it again with the new printer and paper.
    device_.reset();
}

void ProgramPrinter::TakePdfSetup(const QString& path, const QPageSize* paper) {
    if (JobOpen() || path.isEmpty()) return;
    pdfFile_ = path;
    // picked_ becomes the PDF entry, so DeviceName resolves to it.
    picked_ = kPdfFileName + pdfFile_;
    paper_ = paper ? std::make_unique<QPageSize>(*paper) : nullptr;
    device_.reset();
}

QString ProgramPrinter::DefaultPrinter() const {
    if (!gScript) return QPrinterInfo::defaultPrinterName();
    // An empty script default gives the first printer, or an empty name when the list is empty.
    return gScript->defaultPrinter.isEmpty() ? gScript->printers.value(0) : gScript->defaultPrinter;
}

QString ProgramPrinter::DeviceName() const {
    const QStringList names = InstalledPrinters();
    // Order of choice: the last pick, then the default, then the first installed printer; value(0)
    // gives an empty name when none is installed.
    if (names.contains(picked_)) return picked_;
    const QString def = DefaultPrinter();
    return names.contains(def) ? def : names.value(0);
}

void ProgramPrinter::Reset() {
    // AbortDoc runs before device_ is dropped because it calls abort on the device.
    AbortDoc();
    device_.reset();
    picked_.clear();
    pdfFile_.clear();
    pdfFilesWritten_.clear();
    lastPdfFile_.clear();
    paper_.reset();
}

void ProgramPrinter::SelectPrinter(int index) {
    if (JobOpen()) return;  // the printer of an open job stays until its end
    if (index == -1) {
        // picked_ is kept, so the same printer is made again at the next use.
        device_.reset();
        return;
    }
    const QStringList names = InstalledPrinters();
    if (index < 0 || index >= names.size()) return;
    // Only the name changes; Device() sees that it differs from deviceName_ and rebuilds.
    picked_ = names.at(index);
}

void ProgramPrinter::Step(const QString& name) {
    if (!gScript) return;
    // The step is recorded before the fault hook runs, so a faulted step still appears in steps.
    gScript->steps << name;
    if (gScript->fault) gScript->fault(name);
}

void ProgramPrinter::Check(const QString& call, bool ok) {
    if (gScript && gScript->refuse.contains(call)) ok = false;
    // With a recorder the device is not painted, so its state is not asked.
    if (ok && device_ && !recorder_) {
        const QPrinter::PrinterState state = device_->printerState();
        ok = state != QPrinter::Error && state != QPrinter::Aborted;
    }
    if (!ok) throw PrinterError(482, "Printer error");
}

void ProgramPrinter::SetOrientation(int orientation) {
    Step("SetOrientation");
    if (orientation != kOrientationPortrait && orientation != kOrientationLandscape)
        throw PrinterError(380, "Invalid property value");
    // An invalid value throws before this, leaving the previous orientation.
    orientation_ = orientation;
    // During a job the new value waits until the next job opens (Painter configures again).
    if (device_ && !JobOpen()) Configure(*device_);
}

void ProgramPrinter::SetPrintQuality(int quality) {
    Step("SetPrintQuality");
    // Accepts -1 to -4 and any positive dots-per-inch value; 0 and values below -4 throw.
    if (quality == 0 || quality < -4) throw PrinterError(380, "Invalid property value");
    quality_ = quality;
}

void ProgramPrinter::SetColorMode(int colour) {
    Step("SetColorMode");
    if (colour != kColorModeMonochrome && colour != kColorModeColour)
        throw PrinterError(380, "Invalid property value");
    colour_ = colour;
    if (device_ && !JobOpen()) Configure(*device_);
}

void ProgramPrinter::Configure(QPrinter& p) {
    p.setPageOrientation(orientation_ == kOrientationLandscape ? QPageLayout::Landscape
                                                               : QPageLayout::Portrait);
    // Monochrome is mapped to grey scale.
    p.setColorMode(colour_ == kColorModeColour ? QPrinter::Color : QPrinter::GrayScale);
}

QPrinter& ProgramPrinter::Device() {
    // A device made for another printer (a new pick, or a change of the
    // system's list) is made again for the current one.
    if (device_ && !JobOpen() && deviceName_ != DeviceName()) device_.reset();
    if (!device_) {
        deviceName_ = DeviceName();
        device_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        // Script jobs and the PDF file print to an A4 PDF with 18-point margins on every side.
        if (gScript || PdfFileCurrent()) {
            // A PDF page with the unprintable border of a common printer.
            device_->setOutputFormat(QPrinter::PdfFormat);
            device_->setPageSize(QPageSize(QPageSize::A4));
            device_->setPageMargins(QMarginsF(18, 18, 18, 18), QPageLayout::Point);
        } else {
            device_->setPrinterName(deviceName_);
        }
        // A paper chosen in Print Setup overrides both A4 and the printer's own size.
        if (paper_) device_->setPageSize(*paper_);
        // Not full page: the painter's origin is the printable area's corner, which PrintableTwips
        // reports.
        device_->setFullPage(false);
        Configure(*device_);
    }
    return *device_;
}

QPainter& ProgramPrinter::Painter() {
    // Every later call returns the same painter; the job opens only once.
    if (painter_) return *painter_;
    Step("Open");
    // Checked before any device is made, so no printer gives 484 rather than 482.
    if (PrinterCount() < 1) throw PrinterError(484, "Printer information unavailable");
    QPrinter& p = Device();
    Configure(p);
    QPaintDevice* target = &p;
    lastPdfFile_.clear();
    jobPath_.clear();
    toPdfFile_ = PdfFileCurrent();
    if (toPdfFile_) {
        jobPath_ = pdfFile_;
    } else if (gScript) {
        QDir().mkpath(gScript->folder);
        // Numbered from the jobs finished so far: the first job is "job1.pdf".
        jobPath_ =
            QDir(gScript->folder).filePath(QString("job%1.pdf").arg(gScript->jobs.size() + 1));
    }
    if (gScript && gScript->recordPages) {
        recorder_ = std::make_unique<PageRecorder>(p);
        target = recorder_.get();
    } else if (!jobPath_.isEmpty()) {
        // The job is written beside its file and takes its name only when
        // it ends well (EndDoc).
        // Its name stays within the file system's limit of 255 bytes
        // even beside a file whose own name uses all of them.
        const QFileInfo job(jobPath_);
        QTemporaryFile temp(job.dir().filePath(QFile::decodeName(
            TemporaryNameBeside(QFile::encodeName(job.fileName()), "XXXXXX", 255))));
        // Kept after the QTemporaryFile object goes; EndDoc renames it, or DropTemporaryFile
        // removes it.
        temp.setAutoRemove(false);
        // The PDF file's folder, gone since Print Setup took it, is named.
        if (!temp.open() && !toPdfFile_) Check("Begin", false);
        if (!temp.isOpen()) {
            const QString folder = QDir::toNativeSeparators(job.absolutePath());
            if (!job.dir().exists())
                throw PrinterError(76, "Path not found: the folder " + folder + " does not exist");
            throw PrinterError(
                75, "Path/File access error: the folder " + folder + " cannot be written to");
        }
        // Readable by others as a file written directly would be.
        temp.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                            QFile::ReadOther);
        tempPath_ = temp.fileName();
        // The device writes into the temporary file, never straight into the job's file.
        p.setOutputFileName(tempPath_);
    }
    painter_ = std::make_unique<QPainter>();
    // The first page starts with begin, so it is counted before begin.
    pages_ = 1;
    if (!painter_->begin(target)) {
        painter_.reset();
        recorder_.reset();
        pages_ = 0;
        DropTemporaryFile();
        // ok is false, so this always throws 482 after the state is cleared.
        Check("Begin", false);
    }
    try {
        // Begin may have succeeded yet the call be refused or the printer left in error; the
        // opened job is then dropped before rethrowing.
        Check("Begin", true);
    } catch (const PrinterError&) {
        AbortDoc();
        throw;
    }
    // The font is set up for the printer's resolution so its point size holds on paper.
    painter_->setFont(QFont(font_, &p));
    return *painter_;
}

void ProgramPrinter::NewPage() {
    Step("NewPage");
    if (!painter_) {
        // Without a job this opens one, whose first page is the new page; pages_ becomes 1.
        Painter();
        return;
    }
    bool ok = true;
    if (recorder_)
        recorder_->NewPage();
    else
        ok = device_->newPage();
    Check("NewPage", ok);
    // Counted only after the check passes.
    ++pages_;
}

void ProgramPrinter::EndDoc() {
    Step("EndDoc");
    if (!painter_) return;
    // Whether the print system took the job: asked of CUPS only for a job
    // that went to a system printer, and believed only when ending the job
    // changed CUPS's last status (it may hold an older call's failure).
    const bool toSystem = !recorder_ && device_->outputFormat() == QPrinter::NativeFormat;
    const PrintSystemStatus beforeEnd = toSystem ? LastPrintSystemStatus() : PrintSystemStatus();
    const bool ended = painter_->end();
    // Reset before any check so the job counts as closed even when an error follows.
    painter_.reset();
    QString refusal;
    if (toSystem) refusal = PrintJobRefusal(beforeEnd, LastPrintSystemStatus());
    if (gScript && gScript->refuse.contains("Spool")) refusal = "Not accepting jobs";
    try {
        Check("End", ended);
        if (!refusal.isEmpty()) throw PrinterError(482, refusal);
        if (!tempPath_.isEmpty()) {
            if (!PdfWrittenWhole(tempPath_)) {
                const QFileInfo job(toPdfFile_ ? NextPdfFileName() : jobPath_);
                throw PrinterError(75, "Path/File access error: the PDF file " + job.fileName() +
                                           " could not be written in the folder " +
                                           QDir::toNativeSeparators(job.absolutePath()) + ": " +
                                           ShortWriteReason(tempPath_));
            }
            // The name is picked only at the end, so a second job into "fix.pdf" goes to
            // "fix-2.pdf" and a failed job uses no name.
            if (toPdfFile_) jobPath_ = NextPdfFileName();
            std::error_code failed;
            // The first job into the chosen file replaces a file already there; later names avoid
            // existing files.
            std::filesystem::rename(QFile::encodeName(tempPath_).toStdString(),
                                    QFile::encodeName(jobPath_).toStdString(), failed);
            if (failed) throw PrinterError(482, QString::fromLocal8Bit(failed.message().c_str()));
            // Cleared so that nothing later removes the renamed file.
            tempPath_.clear();
            if (toPdfFile_) {
                pdfFilesWritten_ << jobPath_;
                lastPdfFile_ = jobPath_;
            }
        }
    } catch (const PrinterError&) {
        // The painter was already reset, so the job is closed; only the temporary file and counts
        // remain to clear.
        recorder_.reset();
        pages_ = 0;
        DropTemporaryFile();
        throw;
    }
    if (gScript) {
        gScript->jobs << jobPath_;
        gScript->jobPages.push_back(pages_);
        gScript->jobPrinters << deviceName_;
        if (recorder_)
            for (PrintedText t : recorder_->texts) {
                // The job number is the count of jobs after this one was added, so 1-based.
                t.job = static_cast<int>(gScript->jobs.size());
                gScript->texts.push_back(t);
            }
    }
    recorder_.reset();
    pages_ = 0;
}

void ProgramPrinter::AbortDoc() {
    // Forgotten even when no job is open.
    lastPdfFile_.clear();
    if (!painter_) return;
    // The device is aborted only when it was painted on; a recorder has no device job.
    if (!recorder_) device_->abort();
    painter_->end();
    painter_.reset();
    recorder_.reset();
    DropTemporaryFile();
    pages_ = 0;
}

void ProgramPrinter::DropTemporaryFile() {
    if (!tempPath_.isEmpty()) QFile::remove(tempPath_);
    tempPath_.clear();
}

QString ProgramPrinter::NextPdfFileName() const {
    if (!pdfFilesWritten_.contains(pdfFile_)) return pdfFile_;
    const QFileInfo chosen(pdfFile_);
    // "fix.pdf" gives ".pdf"; a name without suffix gets none.
    const QString suffix = chosen.suffix().isEmpty() ? QString() : "." + chosen.suffix();
    for (int n = 2;; ++n) {
        const QString name =
            chosen.dir().filePath(chosen.completeBaseName() + "-" + QString::number(n) + suffix);
        // Names printed this run or already on disk are skipped: with fix.pdf printed and
        // fix-2.pdf existing, fix-3.pdf is chosen.
        if (!pdfFilesWritten_.contains(name) && !QFileInfo::exists(name)) return name;
    }
}

int ProgramPrinter::Resolution() {
    // May build the device first (see Device).
    return Device().resolution();
}

QRectF ProgramPrinter::PaperTwips() {
    const QRectF r = Device().pageLayout().fullRectPoints();
    // Points times 20 give twips: an A4 width of 595.28 points is about 11905.5 twips.
    return QRectF(0, 0, r.width() * 20.0, r.height() * 20.0);
}

QRectF ProgramPrinter::PrintableTwips() {
    const QRect r = Device().pageLayout().paintRectPoints();
    // paintRectPoints is in whole points; an 18-point margin gives a left edge of 360 twips.
    return QRectF(r.left() * 20.0, r.top() * 20.0, r.width() * 20.0, r.height() * 20.0);
}

double ProgramPrinter::TwipsPerPixel() {
    // At 1200 dots per inch one printer pixel is 1.2 twips.
    return 1440.0 / Resolution();
}

}  // namespace orvex
