/*
 * Lists the notes of a period that have no send status yet, then writes one text file per note,
 * either into a folder the user chooses or into a temporary folder from which each note is sent at
 * once. The grid is the working state: listing fills it, F3 drops rows from it, and processing
 * walks it from top to bottom and records each result in the status column. The DANFE buttons read
 * that column and the note code back from the grid. Listing again therefore starts with blank
 * statuses, since the result text is kept nowhere else here.
 */
#include "fiscal/UnitFisco_NfeEnviaLote1.h"

#include "fiscal/nfe/AmbienteNFe.h"
#include "fiscal/nfe/EnvioNFe.h"
#include "fiscal/nfe/NFeTexto.h"
#include "fiscal/nfe/ServicosNFe.h"

#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/config/Pastas.h"
#include "frame/db/Ambiente.h"
#include "frame/db/Dados.h"
#include "frame/db/Sql.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Dialogos.h"
#include "frame/forms/Escolhas.h"
#include "frame/forms/Protegido.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QString S(const char *t) { return QString::fromUtf8(t); }

// Serves both as the text shown in the status column and as the value later compared to decide on
// skipping, viewing and printing, so the two uses must stay identical.
const QString kStatusOk = QStringLiteral("OK");

} // namespace

TFormFisco_NfeEnviaLote1::TFormFisco_NfeEnviaLote1(QWidget *parent) : TFormConfRelat2(parent)
{
    setWindowTitle(S("NF-e :: Nota Fiscal Eletrônica"));
    setPergunta(QString());
    auto *lay = new QVBoxLayout(pnlCampos());
    auto *titulo = NovoTitulo(pnlCampos(), "lblTitulo", S("Assistente para Envio por Lote."));
    lay->addWidget(titulo);
    auto *texto = new QLabel(S("Este utilitário apenas envia as NF-e's ao SEFAZ. Para compor a Nota Fiscal, acesse o menu "
                               "Fiscal/Nota Fiscal."),
                             pnlCampos());
    texto->setObjectName(QStringLiteral("lblTexto"));
    texto->setWordWrap(true);
    lay->addWidget(texto);

    auto *linhaDatas = new QHBoxLayout;
    linhaDatas->addWidget(new QLabel(S("Data Inicial/Final:"), pnlCampos()));
    NovoPeriodo(pnlCampos(), edtDt1, "edtDt1", edtDt2, "edtDt2");
    linhaDatas->addWidget(edtDt1);
    linhaDatas->addWidget(edtDt2);
    btnListar = new QPushButton(S("Listar"), pnlCampos());
    btnListar->setObjectName(QStringLiteral("btnListar"));
    btnF3 = new QPushButton(S("F3 - Apagar"), pnlCampos());
    btnF3->setObjectName(QStringLiteral("btnF3"));
    for (QPushButton *b : {btnListar, btnF3}) {
        b->setAutoDefault(false);
        linhaDatas->addWidget(b);
    }
    linhaDatas->addStretch();
    lay->addLayout(linhaDatas);

    grid = NovoControle<tGrade>(pnlCampos(), "grid");
    lay->addWidget(grid, 1);
    edtNRegs = NovoRotulo(pnlCampos(), "edtNRegs");
    lay->addWidget(edtNRegs);

    auto *rodape = new QHBoxLayout;
    boxOp = new QGroupBox(S(" Opções "), pnlCampos());
    boxOp->setObjectName(QStringLiteral("boxOp"));
    auto *layOp = new QVBoxLayout(boxOp);
    opcoes_ = new QButtonGroup(this);
    const QStringList textos = {S("Integração com Software Governamental"), S("Envio automático UniNFE")};
    // The loop index becomes the button id, which is the number Opcao() returns. Reordering the
    // texts would swap the meaning of 0 and 1 in ProcessarRelat and boxOpClick.
    for (int i = 0; i < textos.size(); ++i) {
        auto *r = new QRadioButton(textos[i], boxOp);
        r->setObjectName(QStringLiteral("boxOp%1").arg(i));
        opcoes_->addButton(r, i);
        layOp->addWidget(r);
    }
    opcoes_->button(1)->setChecked(true);
    rodape->addWidget(boxOp);
    auto *danfe = new QVBoxLayout;
    boxDanfeAuto = NovaCaixa(pnlCampos(), "boxDanfeAuto", S("Emissão Danfe Concomitante."));
    btnVisualizaDanfe = new QPushButton(S("Visualizar DANFE"), pnlCampos());
    btnVisualizaDanfe->setObjectName(QStringLiteral("btnVisualizaDanfe"));
    btnImprimirDanfe = new QPushButton(S("Imprimir DANFE"), pnlCampos());
    btnImprimirDanfe->setObjectName(QStringLiteral("btnImprimirDanfe"));
    danfe->addWidget(boxDanfeAuto);
    for (QPushButton *b : {btnVisualizaDanfe, btnImprimirDanfe}) {
        b->setAutoDefault(false);
        danfe->addWidget(b);
    }
    rodape->addLayout(danfe);
    rodape->addStretch();
    lay->addLayout(rodape);

    auto *barra = new QHBoxLayout;
    lblBar = NovoRotulo(pnlCampos(), "lblBar", S("Posição:"));
    ProgressBar = NovoControle<QProgressBar>(pnlCampos(), "ProgressBar");
    barra->addWidget(lblBar);
    barra->addWidget(ProgressBar, 1);
    lay->addLayout(barra);
    lblBar->setVisible(false);
    ProgressBar->setVisible(false);

    connect(btnListar, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnListarClick(); }); });
    connect(btnF3, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnF3Click(); }); });
    connect(btnVisualizaDanfe, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnVisualizaDanfeClick(); }); });
    connect(btnImprimirDanfe, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnImprimirDanfeClick(); }); });
    // QButtonGroup emits idClicked for user clicks but not for setChecked, which is why SetOpcao
    // and FormShow call boxOpClick themselves.
    connect(opcoes_, &QButtonGroup::idClicked, this, [this] { boxOpClick(); });
    resize(760, 520);
}

int TFormFisco_NfeEnviaLote1::Opcao() const { return opcoes_->checkedId(); }

void TFormFisco_NfeEnviaLote1::SetOpcao(int opcao)
{
    // An id without a button yields null and leaves the current choice as it was; the visibility
    // is refreshed either way.
    if (QAbstractButton *b = opcoes_->button(opcao)) b->setChecked(true);
    boxOpClick();
}

// Puts the form and the shared NF-e state back to a known start on showing: both global flags go
// to false and the grid is emptied, while the chosen option is kept.
void TFormFisco_NfeEnviaLote1::FormShow()
{
    TFormConfRelat2::FormShow();
    NFeTxtEstado().GerarParaEmissorGoverno = false;
    AmbienteNFe().ExibirDanfeAposEnvio = false;
    grid->SetIndexar(-1);
    // Headings, widths and the cells added in btnListarClick all follow the order of the Coluna
    // enum. The blank heading is ColStatus.
    grid->SetColunas({S("Número"), S("Operação"), S("Emissão"), S("Cliente"), S("UF"), S("Total"), QString(), S("Código")});
    grid->Limpar();
    grid->SetLarguras({70, 70, 80, 260, 30, 90, 40, -1});
    nRegs();
    boxOpClick();
}

void TFormFisco_NfeEnviaLote1::nRegs()
{
    // Row 0 holds the headings, so a RowCount of 4 gives a total of 3.
    edtNRegs->setText(grid->Vazia() ? QString() : S("Total de ") + QString::number(grid->RowCount() - 1) + S(" Registro(s) "));
}

// Gives an empty string when no note has this code, so a caller can't tell a missing note from one
// whose key is blank.
QString TFormFisco_NfeEnviaLote1::getNfeKey(int codigo)
{
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT nfe_key FROM fc_nf WHERE codigo = :c"), {{QStringLiteral("c"), codigo}}, &q);
    return q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed();
}

// Checks the period, runs the query and only then replaces the grid's rows. The steps after each
// Aviso call rely on that call not returning.
void TFormFisco_NfeEnviaLote1::btnListarClick()
{
    VerificaEdits({edtDt1, edtDt2}, {S("Data Inicial"), S("Data Final")});
    const QDate d1 = edtDt1->Data(), d2 = edtDt2->Data();
    if (!d1.isValid()) VerificaEdits({edtDt1}, {S("Data Inicial")});
    if (!d2.isValid()) VerificaEdits({edtDt2}, {S("Data Final")});
    if (d1 > d2) Aviso(S("Data inicial não pode ser maior que final."));
    TQuery q;
    // The upper bound is the day after the final date, exclusive, so notes with a time on the last
    // day are included: 01/03 to 31/03 becomes >= 01/03 and < 01/04. The left joins keep notes
    // whose client or user record is missing.
    const int n = SQL_Consulta(
        QStringLiteral("SELECT f.codigo, f.numero, f.operacao, f.emissao, c.nome AS cnome, f.resp, f.uf, f.totnf, u.nome AS usuarionome "
                       "FROM fc_nf f LEFT JOIN cliente c ON c.codigo = f.resp LEFT JOIN usuario u ON u.codigo = f.coduser "
                       "WHERE (f.nfe_sit = '' OR f.nfe_sit IS NULL) AND f.emissao >= ") +
            SQL_Data(0, d1) + QStringLiteral(" AND f.emissao < ") + SQL_Data(0, d2.addDays(1)) +
            QStringLiteral(" AND f.modelo = '55' AND f.codfil = :f AND f.posicao = 'F' ORDER BY f.codigo"),
        {{QStringLiteral("f"), tAmbiente::Instancia().GetFilial().GetCodigo()}}, &q);
    // Comes before the grid is cleared, so a search that finds nothing leaves the previous list in
    // place.
    if (n == 0) Aviso(S("Registro não encontrado."));
    if (TTabela *modelo = Dados().Modelo(QStringLiteral("tNf"))) SQL_CopiaCampos(*modelo, q);
    grid->Limpar();
    for (q.First(); !q.Eof(); q.Next()) {
        // Reads from whichever row the query currently stands on, so it is valid only inside this
        // loop.
        auto t = [&](const char *c) { return q.FieldByName(QString::fromLatin1(c)).AsString().trimmed(); };
        grid->Adicionar({t("numero"), q.FieldByName(QStringLiteral("operacao")).DisplayText().trimmed(),
                         q.FieldByName(QStringLiteral("emissao")).AsDate().toString(QStringLiteral("dd/MM/yyyy")),
                         t("resp") + QLatin1Char('.') + t("cnome"), t("uf"),
                         CurrToStr2(q.FieldByName(QStringLiteral("totnf")).AsCurrency()), QString(), t("codigo")});
    }
    grid->SetRow(1);
    nRegs();
}

// Takes the current row out of the batch only. The note in the database is not touched, and a new
// listing can bring it back.
void TFormFisco_NfeEnviaLote1::btnF3Click()
{
    if (grid->Vazia() || !pergunta(S("Confirma exclusão?"))) return;
    grid->ExcluirLinha();
    nRegs();
}

// Shows the DANFE controls only for option 1. ProcessarRelat also uses it to bring them back after
// a run.
void TFormFisco_NfeEnviaLote1::boxOpClick()
{
    const bool uninfe = Opcao() == 1;
    AcessarVisible({btnVisualizaDanfe, btnImprimirDanfe, boxDanfeAuto}, uninfe);
}

// Settles the target folder, then generates each row's file and, for option 1, sends it. There is
// no catch here, so an exception ends the whole batch: the row in progress gets its mark and the
// later rows keep the status they had.
void TFormFisco_NfeEnviaLote1::ProcessarRelat()
{
    if (grid->Vazia()) Aviso(S("Registro de Nota Fiscal não informado."));
    const int opcao = Opcao();
    QString pasta;
    if (opcao == 1) {
        pasta = DiretorioTemp();
    } else {
        if (!InputQuery(S("Atenção"), S("Informe o diretório para armazenamento dos arquivos: "), pasta) || pasta.trimmed().isEmpty())
            Aviso(S("Diretório não informado ou inválido."));
        pasta = NormalizaCaminho(pasta.trimmed());
        if (!QFileInfo(pasta).isDir()) Aviso(S("Diretório informado é inválido."));
    }
    // The file name is appended directly, so without the slash a folder /tmp/lote would give
    // /tmp/lotenfe000123.txt.
    if (!pasta.endsWith(QLatin1Char('/'))) pasta += QLatin1Char('/');

    // the batch's files are UniNFe's own, in both options
    NFeTxtEstado().GerarParaEmissorGoverno = false;
    const int linhas = grid->RowCount() - 1;
    // Its destructor undoes the run's temporary state on every way out, exceptions included: the
    // DANFE printer name is cleared, the progress display hidden and the controls restored to suit
    // the option.
    struct Fim
    {
        TFormFisco_NfeEnviaLote1 *f;
        ~Fim()
        {
            AmbienteNFe().ImpressoraDanfe.clear();
            NFeTxtEstado().GerarParaEmissorGoverno = false;
            f->ProgressBar->setVisible(false);
            f->lblBar->setVisible(false);
            f->boxOpClick();
        }
    } fim{this};
    AcessarVisible({btnVisualizaDanfe, btnImprimirDanfe, boxDanfeAuto}, false);
    ProgressBar->setRange(0, linhas);
    ProgressBar->setValue(0);
    ProgressBar->setVisible(true);
    lblBar->setVisible(true);
    for (int r = 1; r <= linhas; ++r) {
        grid->SetRow(r);
        ProgressBar->setValue(r);
        const bool jaEnviada = grid->Cells(ColStatus, r) == kStatusOk;
        // With option 1, running the same list again handles only the rows not marked OK. With
        // option 0 each row is written again.
        if (opcao == 1 && jaEnviada) continue;
        grid->SetCells(ColStatus, r, QStringLiteral("..."));
        const int codigo = grid->Cells(ColCodigo, r).toInt();
        // Six is a minimum width: code 123 gives nfe000123.txt, and 1234567 gives nfe1234567.txt
        // uncut.
        const QString arquivo = pasta + QStringLiteral("nfe%1.txt").arg(codigo, 6, 10, QLatin1Char('0'));
        // Removing a file left by an earlier run lets the existence test below stand for this
        // generation rather than an old one.
        deleteFile2(arquivo);
        bool ok = false;
        // Writes the row's final status when the iteration ends, even through an exception, so no
        // row is left at "...". It refers to ok, which must therefore be declared before it and
        // outlive it.
        struct Marca
        {
            tGrade *g;
            int r;
            bool &ok;
            ~Marca() { g->SetCells(ColStatus, r, ok ? kStatusOk : QStringLiteral("No")); }
        } marca{grid, r, ok};
        GerarNFeTxt(codigo, arquivo);
        if (opcao == 1) {
            // A note whose file was not produced is never passed to EnviarNFe, because the second
            // operand is skipped.
            ok = QFileInfo::exists(arquivo) && EnviarNFe(codigo, arquivo, true);
            // By now ok is already true, so an exception while printing still leaves the row
            // marked OK, and a later run does not send it again.
            if (ok && boxDanfeAuto->isChecked()) {
                AmbienteNFe().ImpressoraDanfe = QStringLiteral("padrao");
                ImprimirDanfeNFe(getNfeKey(codigo), false, true, false);
            }
        } else {
            ok = QFileInfo::exists(arquivo);
        }
    }
    // Appears once the loop has finished, whatever the rows' results; the status column tells
    // which ones failed.
    Alo(S("Concluído."));
}

// Viewing and printing exclude each other: visualizar true passes (true, false), and false passes
// (false, true).
void TFormFisco_NfeEnviaLote1::imprimeDanfe(int linha, bool visualizar)
{
    ImprimirDanfeNFe(getNfeKey(grid->Cells(ColCodigo, linha).toInt()), visualizar, !visualizar, false);
}

// The choice is zero-based although the labels count from 1, and a negative value means nothing
// was chosen. Choice 0 prints the current row; choice 1 goes through the grid and prints the rows
// marked OK.
void TFormFisco_NfeEnviaLote1::btnImprimirDanfeClick()
{
    const int escolha = EscolheOpcao(S("Processo de Impressão DANFE"),
                                     {S("&1. Emissão NF-e selecionada."), S("&2. Emissão das NF-e's confirmadas.")}, -1);
    if (escolha < 0) Aviso(S("Operação abortada pelo usuário.\nOpção não selecionada."));
    if (grid->Vazia()) Aviso(S("Registro não informado."));
    if (escolha == 0) {
        imprimeDanfe(grid->Row(), false);
        return;
    }
    for (int r = 1; r < grid->RowCount(); ++r)
        if (grid->Cells(ColStatus, r) == kStatusOk) imprimeDanfe(r, false);
}

// Works on the current row and requires the OK mark, which ProcessarRelat sets during this showing
// of the list.
void TFormFisco_NfeEnviaLote1::btnVisualizaDanfeClick()
{
    if (grid->Vazia()) Aviso(S("Registro não informado."));
    if (grid->Cells(ColStatus, grid->Row()) != kStatusOk)
        Aviso(S("Visualização indisponível para o registro selecionado.\nStatus de processamento concluído não está disponível."));
    imprimeDanfe(grid->Row(), true);
}
