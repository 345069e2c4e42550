#include "registers/usuarios/UnitFtpExplorer.h"

#include "frame/app/FormPrin.h"
#include "frame/config/Config.h"
#include "frame/core/Conversoes.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Dialogos.h"
#include "frame/forms/Escolhas.h"
#include "frame/forms/Protegido.h"
#include "frame/net/CaminhosSeguros.h"
#include "frame/net/Ftp.h"
#include "frame/config/Pastas.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTextStream>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace {

const QString kSysErros = QStringLiteral("SysErros");
const QString kBrevan = QStringLiteral("Brevan");
const QString kSuporte = QStringLiteral("Suporte");
const QString kLinks = QStringLiteral("Links");
const QString kDiversos = QStringLiteral("diversos");
const QString kPastaErros = QStringLiteral("syserros");

// The module names whose files go under "Brevan" (setting SuporteModulos).
QString listaModulos()
{
    const QString v = LeConfig(QStringLiteral("SuporteModulos")).trimmed();
    return (v.isEmpty() ? QStringLiteral("ORVAN,ORVANPDV,PDV,ATUALIZADOR,UNIDANFE,UNINFE") : v).toUpper();
}

// The links file of the support folder "util" (setting SuporteArqLinks).
QString arquivoLinks()
{
    const QString v = LeConfig(QStringLiteral("SuporteArqLinks")).trimmed();
    return v.isEmpty() ? QStringLiteral("links.txt") : QFileInfo(v).fileName();
}

QString icone(const QString &nome)
{
    const int ponto = nome.lastIndexOf(u'.');
    if (ponto < 0) return QString();
    const QString ext = nome.mid(ponto + 1).toUpper();
    static const QList<QPair<QStringList, QString>> tipos = {
        {{"BMP", "JPG", "JPEG", "JPE", "GIF", "PNG"}, "imagem"}, {{"XML"}, "xml"}, {{"EXE"}, "programa"},
        {{"RAR", "ZIP"}, "arquivo"}, {{"PDF"}, "pdf"}, {{"DOC", "DOCX", "RTF"}, "documento"},
        {{"XLS", "XLSX"}, "planilha"}, {{"TXT"}, "texto"}};
    for (const auto &t : tipos)
        if (t.first.contains(ext)) return t.second;
    return QStringLiteral("outro");
}

} // namespace

QString FtpExplorerTamanho(qint64 bytes)
{
    if (bytes < 100000) return CurrToStr2(Currency::fromRaw(bytes * 10)) + QStringLiteral(" KB");
    return CurrToStr2(Currency::fromRaw(bytes / 100)) + QStringLiteral(" MB");
}

TformFtpExplorer::TformFtpExplorer(QWidget *parent) : TFormPadrao(parent)
{
    setObjectName(QStringLiteral("formFtpExplorer"));
    setWindowTitle(QStringLiteral("FTP Explorer"));
    auto *raiz = new QVBoxLayout(this);
    auto *meio = new QHBoxLayout;
    treeView = new QTreeWidget(this);
    treeView->setObjectName(QStringLiteral("treeView"));
    treeView->setHeaderHidden(true);
    treeView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    treeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    treeView->setSelectionBehavior(QAbstractItemView::SelectRows);
    treeView->setRootIsDecorated(false);
    meio->addWidget(treeView, 1);

    auto *lado = new QVBoxLayout;
    lado->addWidget(new QLabel(QStringLiteral("Comandos"), this));
    const struct { const char *nome; const char *texto; void (TformFtpExplorer::*metodo)(); } botoes[] = {
        {"btnF2", "F2.Atualizar", &TformFtpExplorer::btnF2Click},
        {"btnF3", "F3.Apagar", &TformFtpExplorer::btnF3Click},
        {"btnF4", "F4.Download", &TformFtpExplorer::btnF4Click},
        {"btnF5", "F5.Upload", &TformFtpExplorer::btnF5Click},
        {"btnF6", "F6.Renomear", &TformFtpExplorer::btnF6Click},
        {"btnF7", "F7.Propriedades", &TformFtpExplorer::btnF7Click},
    };
    for (const auto &b : botoes) {
        auto *botao = new QPushButton(QString::fromLatin1(b.texto), this);
        botao->setObjectName(QString::fromLatin1(b.nome));
        botao->setAutoDefault(false);
        const auto metodo = b.metodo;
        connect(botao, &QPushButton::clicked, this, [this, metodo] { ExecutaProtegido([this, metodo] { (this->*metodo)(); }); });
        lado->addWidget(botao);
    }
    lado->addWidget(new QLabel(QStringLiteral("Outros"), this));
    auto *fechar = new QPushButton(QStringLiteral("Fechar"), this);
    fechar->setObjectName(QStringLiteral("btnFechar"));
    fechar->setAutoDefault(false);
    connect(fechar, &QPushButton::clicked, this, [this] { btnFecharClick(); });
    lado->addWidget(fechar);
    lado->addStretch();
    meio->addLayout(lado);
    raiz->addLayout(meio, 1);

    boxEncerrar = new QCheckBox(QStringLiteral("Encerrar o sistema após finalização de Download/Upload."), this);
    boxEncerrar->setObjectName(QStringLiteral("boxEncerrar"));
    raiz->addWidget(boxEncerrar);
    auto *barra = new QStatusBar(this);
    status1_ = new QLabel(barra);
    status2_ = new QLabel(barra);
    barra->addWidget(status1_);
    barra->addWidget(status2_, 1);
    raiz->addWidget(barra);

    // Opening a group closes the others.
    connect(treeView, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *atual) {
        if (!atual) return;
        QTreeWidgetItem *grupo = atual->parent() ? atual->parent() : atual;
        AbreGrupo(grupo->text(0));
    });
    resize(520, 560);
}

void TformFtpExplorer::FormShow()
{
    TFormPadrao::FormShow();
    treeView->clear();
    // At the left of the main window, down to its status bar.
    TFormPrin *p = TFormPrin::Instancia();
    if (p && p->isVisible()) {
        const int topoArea = p->mapToGlobal(QPoint(0, p->menuBar()->geometry().bottom())).y();
        const int base = p->mapToGlobal(p->statusBar()->geometry().topLeft()).y();
        const int altura = qMax(200, base - topoArea - 30);
        setGeometry(p->mapToGlobal(QPoint(10, 0)).x(), base - altura, width(), altura);
    }
}

void TformFtpExplorer::checkPermissao()
{
    if (liberado_) return;
    if (!SolicitaSenhaSuporte(QStringLiteral("SENHAFTP"))) Aviso(QStringLiteral("Solicitação abortada."));
    liberado_ = true;
}

QTreeWidgetItem *TformFtpExplorer::Cabecalho(const QString &texto) const
{
    for (int i = 0; i < treeView->topLevelItemCount(); ++i)
        if (treeView->topLevelItem(i)->text(0) == texto) return treeView->topLevelItem(i);
    return nullptr;
}

void TformFtpExplorer::AbreGrupo(const QString &cabecalho)
{
    for (int i = 0; i < treeView->topLevelItemCount(); ++i) {
        QTreeWidgetItem *g = treeView->topLevelItem(i);
        g->setExpanded(g->text(0) == cabecalho);
    }
}

QString TformFtpExplorer::GrupoAberto() const
{
    for (int i = 0; i < treeView->topLevelItemCount(); ++i)
        if (treeView->topLevelItem(i)->isExpanded()) return treeView->topLevelItem(i)->text(0);
    return QString();
}

QStringList TformFtpExplorer::selecionados() const
{
    QStringList nomes;
    for (QTreeWidgetItem *i : treeView->selectedItems())
        if (i->parent()) nomes << i->text(0);
    return nomes;
}

void TformFtpExplorer::comandoLiberado() const
{
    QTreeWidgetItem *i = treeView->currentItem();
    if (!i || !i->parent()) Aviso(QStringLiteral("Item não selecionado ou inválido."));
}

void TformFtpExplorer::checkQuantObjetos()
{
    int n = 0;
    for (int i = 0; i < treeView->topLevelItemCount(); ++i) n += 1 + treeView->topLevelItem(i)->childCount();
    status1_->setText(QStringLiteral(" %1 objeto(s).").arg(n - 1));
}

void TformFtpExplorer::Status1(const QString &texto)
{
    status2_->setText(texto);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

QString TformFtpExplorer::TextoStatus1() const { return status1_->text(); }
QString TformFtpExplorer::TextoStatus2() const { return status2_->text(); }

QString TformFtpExplorer::SiteLink(const QString &nome) const
{
    for (const auto &l : links_)
        if (l.first == nome) return l.second;
    return QString();
}

void TformFtpExplorer::CarregaLinks()
{
    links_.clear();
    const QString nome = arquivoLinks();
    const QString local = DiretorioTemp() + u'/' + nome;
    try {
        FtpRecebe({nome}, QStringLiteral("util"));
    } catch (const EAbort &) {
        // the transfer failure was shown; the list stays empty
    }
    QFile f(local);
    if (f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QTextStream in(&f);
        while (!in.atEnd()) {
            const QString linha = in.readLine();
            if (linha.trimmed().isEmpty()) continue;
            const int bar = linha.indexOf(u'|');
            links_ << qMakePair(linha.left(bar < 0 ? -1 : bar).trimmed(), bar < 0 ? QString() : linha.mid(bar + 1).trimmed());
        }
        f.close();
    }
    QFile::remove(local);
    if (QTreeWidgetItem *g = Cabecalho(kLinks))
        for (const auto &l : links_) new QTreeWidgetItem(g, {l.first});
}

void TformFtpExplorer::btnF2Click()
{
    checkPermissao();
    treeView->clear();
    for (const QString &c : {kSysErros, kBrevan, kSuporte, kLinks}) {
        auto *g = new QTreeWidgetItem(treeView, {c});
        QFont f = g->font(0);
        f.setBold(true);
        g->setFont(0, f);
    }
    struct Fim { ~Fim() { MsgStatus(); FtpDesconecta(); } } fim;
    MsgStatus(QStringLiteral("Acessando conteúdo FTP..."));
    if (!FtpConectado()) return;
    QStringList diversos, erros;
    if (!FtpListaArquivos(diversos, kDiversos)) Aviso(QStringLiteral("Falha ao identificar os itens contidos em FTP."));
    FtpListaArquivos(erros, kPastaErros);
    const QString modulos = listaModulos();
    auto adiciona = [this](const QString &cabecalho, const QString &entrada) {
        const QString nome = entrada.mid(entrada.lastIndexOf(u'/') + 1);
        auto *item = new QTreeWidgetItem(Cabecalho(cabecalho), {nome});
        item->setData(0, Qt::UserRole, icone(nome));
    };
    for (const QString &e : diversos) {
        const QString nome = e.mid(e.lastIndexOf(u'/') + 1);
        const QString base = nome.left(nome.indexOf(u'.') < 0 ? -1 : nome.indexOf(u'.')).toUpper();
        const bool modulo = !base.isEmpty() && modulos.split(u',').contains(base);
        adiciona(modulo ? kBrevan : kSuporte, e);
    }
    for (const QString &e : erros) adiciona(kSysErros, e);
    checkQuantObjetos();
    CarregaLinks();
    treeView->setCurrentItem(Cabecalho(kBrevan));
    AbreGrupo(kBrevan);
}

void TformFtpExplorer::btnF3Click()
{
    checkPermissao();
    comandoLiberado();
    if (GrupoAberto() == kLinks) Aviso(QStringLiteral("Não é possível excluir registro de \"Links\"."));
    const QString pasta = GrupoAberto() == kSysErros ? kPastaErros : kDiversos;
    const QStringList nomes = selecionados();
    struct Fim { ~Fim() { MsgStatus(); FtpDesconecta(); } } fim;
    MsgStatus(QStringLiteral("Aguarde..."));
    if (nomes.isEmpty()) Aviso(QStringLiteral("Item não selecionado."));
    if (!FtpConectado()) Aviso(QStringLiteral("Falha ao conectar ao FTP."));
    if (!pergunta(QStringLiteral("Confirma exclusão de %1 registro(s) ?").arg(nomes.size()))) return;
    for (const QString &n : nomes) {
        Status1(QStringLiteral("Apagando %1 ...").arg(n));
        FtpApaga({n}, pasta);
    }
    FtpDesconecta();
    btnF2Click();
}

void TformFtpExplorer::encerraSeMarcado()
{
    if (boxEncerrar->isChecked()) QTimer::singleShot(0, qApp, [] { QApplication::exit(0); });
}

void TformFtpExplorer::btnF4Click()
{
    checkPermissao();
    comandoLiberado();
    if (GrupoAberto() == kLinks) {
        const QString endereco = SiteLink(treeView->currentItem()->text(0));
        const QUrl url(endereco);
        // Only web pages: a link file must not start programs or open local files.
        if (!url.isValid() || (url.scheme().toLower() != QStringLiteral("http") && url.scheme().toLower() != QStringLiteral("https")))
            Aviso(QStringLiteral("Endereço do link inválido."));
        AcessarSite(endereco);
        return;
    }
    QString pasta = SelecionaPasta(QStringLiteral("Selecione uma pasta para o armazenamento dos arquivos selecionados:"),
                                   ultimaPasta_);
    if (pasta.trimmed().isEmpty() || !QFileInfo(pasta).isDir())
        Aviso(QStringLiteral("Caminho da pasta não informado ou inválido."));
    pasta = QDir(pasta).absolutePath();
    ultimaPasta_ = pasta;
    struct Fim { ~Fim() { MsgStatus(); FtpDesconecta(); } } fim;
    MsgStatus(QStringLiteral("Aguarde..."));
    Status1(QStringLiteral("Conectando ao FTP..."));
    if (!FtpConectado()) Aviso(QStringLiteral("Falha ao conectar ao FTP."));
    QList<QPair<QString, qint64>> arquivos;
    qint64 total = 0;
    for (const QString &n : selecionados()) {
        const qint64 t = FtpTamanhoArquivo(n, kDiversos);
        arquivos << qMakePair(n, qMax<qint64>(t, 0));
        total += qMax<qint64>(t, 0);
    }
    if (arquivos.isEmpty()) Aviso(QStringLiteral("Item para download não selecionado."));
    Status1(QStringLiteral("Tamanho total do Download: %1.").arg(FtpExplorerTamanho(total)));
    if (!pergunta(QStringLiteral("Confirma download de %1 arquivo(s) em \"%2\" ?").arg(arquivos.size()).arg(pasta))) return;
    QStringList falhas;
    qint64 recebidos = 0;
    for (int i = 0; i < arquivos.size(); ++i) {
        const QString nome = arquivos[i].first;
        QString texto = QStringLiteral("%1 de %2 Total de %3 ").arg(i + 1).arg(arquivos.size()).arg(FtpExplorerTamanho(total));
        if (i > 0 && total > 0) texto += QStringLiteral("(%1% Concluído) ").arg(recebidos * 100 / total);
        Status1(texto + QStringLiteral(" - Baixando %1  [ %2 ] ...").arg(nome, FtpExplorerTamanho(arquivos[i].second)));
        // A listed name becomes a local file name: only a bare name, inside the folder.
        const QString destino = QDir(pasta).filePath(nome);
        if (!NomeSimples(nome) || !DentroDe(pasta, QDir::cleanPath(destino))) {
            falhas << nome;
            continue;
        }
        bool ok = false;
        try {
            QFile::remove(destino);
            ok = FtpRecebe({nome}, kDiversos);
        } catch (const EAbort &) {
            ok = false;
        }
        const QString temp = DiretorioTemp() + u'/' + nome;
        if (ok) ok = QFile::rename(temp, destino) || (QFile::copy(temp, destino) && QFile::remove(temp));
        QFile::remove(temp);
        if (!ok) falhas << nome;
        recebidos += arquivos[i].second;
    }
    if (!falhas.isEmpty()) MsgAlerta(QStringLiteral("Arquivos que não foram baixados: \n\n") + falhas.join(u'\n'));
    else Alo(QStringLiteral("Concluído."));
    encerraSeMarcado();
}

void TformFtpExplorer::btnF5Click()
{
    checkPermissao();
    if (GrupoAberto() == kSysErros) Aviso(QStringLiteral("Não é possível enviar arquivos para \"SysErros\"."));
    const QString escolhido = Dialogos::SelecionaArquivo(QStringLiteral("Upload em FTP Explorer..."),
                                                         QStringLiteral("Todos (*)"), ultimaPasta_);
    QStringList arquivos;
    for (const QString &a : escolhido.split(u'\n', Qt::SkipEmptyParts))
        if (QFileInfo(a.trimmed()).isFile()) arquivos << a.trimmed();
    if (arquivos.isEmpty()) Aviso(QStringLiteral("Arquivo não selecionado."));
    qint64 total = 0;
    for (const QString &a : arquivos) total += QFileInfo(a).size();
    if (!pergunta(QStringLiteral("Confirma upload de %1 arquivo(s) ?\nTamanho: %2.").arg(arquivos.size()).arg(FtpExplorerTamanho(total))))
        return;
    {
        struct Fim { ~Fim() { MsgStatus(); FtpDesconecta(); } } fim;
        MsgStatus(QStringLiteral("Aguarde, efetivando upload..."));
        if (!FtpConectado()) Aviso(QStringLiteral("Falha ao conectar ao FTP."));
        qint64 enviados = 0;
        for (int i = 0; i < arquivos.size(); ++i) {
            QString texto = QStringLiteral("%1 de %2 (%3) - ").arg(i + 1).arg(arquivos.size()).arg(FtpExplorerTamanho(total));
            if (i > 0 && total > 0)
                texto += CurrToStr2(Currency::fromRaw(enviados * 1000000 / total)) + QStringLiteral("% Concluído");
            Status1(texto + QStringLiteral(" - Enviando %1 ...").arg(arquivos[i]));
            FtpEnvia({arquivos[i]}, kDiversos);
            enviados += QFileInfo(arquivos[i]).size();
        }
    }
    btnF2Click();
    encerraSeMarcado();
}

void TformFtpExplorer::btnF6Click()
{
    checkPermissao();
    comandoLiberado();
    const QString grupo = GrupoAberto();
    if (grupo == kLinks || grupo == kSysErros)
        Aviso(QStringLiteral("Não é possível renomear registro de \"%1\".").arg(grupo));
    const QString nome = treeView->currentItem()->text(0);
    QString novo;
    if (!InputQuery(QStringLiteral("Atenção"), QStringLiteral("Renomear \"%1\" para:").arg(nome), novo) || novo.trimmed().isEmpty())
        Aviso(QStringLiteral("Procedimento abortado."));
    novo = novo.trimmed();
    if (!NomeSimples(novo)) Aviso(QStringLiteral("Nome de arquivo inválido."));
    {
        struct Fim { ~Fim() { FtpDesconecta(); } } fim;
        if (!FtpConectado()) Aviso(QStringLiteral("Falha ao conectar ao FTP."));
        FtpRenomeia(kDiversos + u'/' + nome, kDiversos + u'/' + novo);
    }
    btnF2Click();
}

void TformFtpExplorer::btnF7Click()
{
    checkPermissao();
    comandoLiberado();
    const QString nome = treeView->currentItem()->text(0);
    if (GrupoAberto() == kLinks) {
        Status1(QStringLiteral(" %1:  %2").arg(nome, SiteLink(nome)));
        return;
    }
    struct Fim { ~Fim() { FtpDesconecta(); } } fim;
    if (!FtpConectado()) Aviso(QStringLiteral("Falha ao conectar ao FTP."));
    const qint64 tamanho = FtpTamanhoArquivo(nome, kDiversos);
    const QDateTime data = FtpDataArquivo(nome, kDiversos);
    EmNegrito(status2_);
    Status1(QStringLiteral(" %1   [ %2 ]  ::  [ %3 ]")
                .arg(nome, FtpExplorerTamanho(qMax<qint64>(tamanho, 0)), data.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"))));
    QTimer::singleShot(500, status2_, [l = status2_] {
        QFont n = l->font();
        n.setBold(false);
        l->setFont(n);
    });
}
