// bare_dialog: the settings sheet's controls in a plain Qt 6 dialog, with no
// settings, engine or renderer behind them: the floor the program's start-up
// is measured against.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

QComboBox* Combo(const QStringList& items)
{
    auto* combo = new QComboBox;
    combo->addItems(items);
    return combo;
}

QWidget* VideoPage()
{
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);

    auto* basic = new QGroupBox("Основные");
    auto* basicGrid = new QGridLayout(basic);
    basicGrid->addWidget(new QLabel("Разрешение:"), 0, 0);
    basicGrid->addWidget(Combo({"800 x 600", "1024 x 768", "1280 x 1024"}), 0, 1);
    basicGrid->addWidget(new QLabel("Глубина цвета:"), 1, 0);
    auto* depths = new QHBoxLayout;
    depths->addWidget(new QRadioButton("16"));
    depths->addWidget(new QRadioButton("32"));
    basicGrid->addLayout(depths, 1, 1);
    basicGrid->addWidget(new QLabel("Частота развертки:"), 2, 0);
    basicGrid->addWidget(Combo({"(по умолчанию)"}), 2, 1);
    basicGrid->addWidget(new QCheckBox("VSync"), 3, 1);
    basicGrid->addWidget(new QLabel("Сглаживание:"), 4, 0);
    basicGrid->addWidget(new QSpinBox, 4, 1);
    grid->addWidget(basic, 0, 0);

    auto* detail = new QGroupBox("Детализированные объекты");
    auto* detailGrid = new QGridLayout(detail);
    detailGrid->addWidget(new QCheckBox("Включить"), 0, 0);
    detailGrid->addWidget(new QLabel("Расстояние:"), 1, 0);
    detailGrid->addWidget(new QSpinBox, 1, 1);
    grid->addWidget(detail, 1, 0);

    auto* textures = new QGroupBox("Текстуры");
    auto* textureGrid = new QGridLayout(textures);
    textureGrid->addWidget(new QLabel("Анизотропная фильтрация:"), 0, 0);
    textureGrid->addWidget(new QSpinBox, 0, 1);
    textureGrid->addWidget(new QLabel("Качество текстур:"), 1, 0);
    textureGrid->addWidget(Combo({"Низкое", "Среднее", "Высокое"}), 1, 1);
    textureGrid->addWidget(new QLabel("Качество освещения:"), 2, 0);
    textureGrid->addWidget(Combo({"Низкое", "Среднее", "Высокое"}), 2, 1);
    textureGrid->addWidget(new QCheckBox("Сжатие текстур"), 3, 0);
    textureGrid->addWidget(new QCheckBox("Bump-mapping"), 4, 0);
    textureGrid->addWidget(new QCheckBox("Отражения в воде"), 5, 0);
    textureGrid->addWidget(new QCheckBox("Декор"), 3, 1);
    grid->addWidget(textures, 0, 1);
    grid->addWidget(new QPushButton("Автоматическое определение настроек"), 1, 1);
    return page;
}

QWidget* AudioPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(new QCheckBox("Включить"));
    auto* quality = new QHBoxLayout;
    quality->addWidget(new QLabel("Качество:"));
    quality->addWidget(new QRadioButton("Низкое"));
    quality->addWidget(new QRadioButton("Высокое"));
    layout->addLayout(quality);
    auto* volume = new QGroupBox("Громкость");
    auto* grid = new QGridLayout(volume);
    int row = 0;
    for (const char* name : {"Основная:", "Музыка:", "Голос:", "Эффекты:"}) {
        grid->addWidget(new QLabel(name), row, 0);
        grid->addWidget(new QSlider(Qt::Horizontal), row++, 1);
    }
    layout->addWidget(volume);
    return page;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QDialog sheet;
    sheet.setWindowTitle("Настройки Quillfen");
    auto* layout = new QVBoxLayout(&sheet);
    auto* tabs = new QTabWidget;
    tabs->addTab(VideoPage(), "Видео");
    tabs->addTab(AudioPage(), "Звук");
    layout->addWidget(tabs);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &sheet, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &sheet, &QDialog::reject);
    layout->addWidget(buttons);
    return sheet.exec() == QDialog::Accepted ? 0 : 1;
}
