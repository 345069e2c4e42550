/*
 * Lets the user search the manifests of a period and act on the selected row. btnPesquisarClick
 * builds the statement from the filter widgets and hands it to ConsultaSQL, and tQryAfterOpen then
 * shapes the opened tQry. The menu actions read the current row through codigoAtual or chaveAtual,
 * which stop when no row is selected, and then call the MDF-e functions. Actions that may change a
 * manifest refresh the list afterwards, so later clicks work on fresh values. The last period
 * searched outlives the window, and the entry form is reached through a callback installed from
 * outside.
 */
#include "fiscal/mdfe/UnitFisco_MDFeCons.h"

#include "fiscal/mdfe/UnitFuncoesMDFE.h"

#include "frame/config/Pastas.h"
#include "frame/controls/DbGrid.h"
#include "frame/controls/Edits.h"
#include "frame/core/Arquivos.h"
#include "frame/core/Conversoes.h"
#include "frame/db/Dados.h"
#include "frame/db/Sql.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Protegido.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"
#include "frame/messages/StatusEscopo.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCursor>
#include <QDate>
#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPalette>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>

namespace {

// The values are the positions of the items in boxFiltro, so the order here and the list filled in
// the constructor must change together.
enum Filtro { fNenhum, fNumero, fVeiculo, fUF };

// The dates of the last search, kept for the next time the consult opens.
QDate ultimaData1, ultimaData2;

// The callback sits in a function-local static, which is built on first use and so is ready
// whenever SetAbreMdfeReg runs. It is returned by reference because the setter assigns through it,
// and every open consult shares the same one.
std::function<void(int)> &abreMdfeReg()
{
    static std::function<void(int)> f;
    return f;
}

// The names are fixed, so a file left by an earlier run has the same path as the new one. That is
// why the callers delete mdfe.txt before generating it.
QString arquivoTemp(const char *nome) { return DiretorioTemp() + QLatin1Char('/') + QString::fromLatin1(nome); }

} // namespace

void TFormFisco_MDFeCons::SetAbreMdfeReg(std::function<void(int)> abre) { abreMdfeReg() = std::move(abre); }

TFormFisco_MDFeCons::TFormFisco_MDFeCons(QWidget *parent) : TFormConsultaModulos(parent)
{
    setObjectName(QStringLiteral("FormFisco_MDFeCons"));
    setWindowTitle(QStringLiteral("Consulta MDF-e"));
    SetExibeF5(true);
    SetExibeF6(true);
    auto *lay = new QHBoxLayout(pnlTop());
    NovoPeriodo(pnlTop(), edtDt1, "edtDt1", edtDt2, "edtDt2");
    boxStatus = NovaLista(pnlTop(), "boxStatus", {QStringLiteral("Geral"), QStringLiteral("Aberto"), QStringLiteral("Fechado"),
                                              QStringLiteral("Cancelado")});
    boxPosicao = NovaLista(pnlTop(), "boxPosicao", {QStringLiteral("Geral"), QStringLiteral("Autorizada"), QStringLiteral("Cancelada"),
                                                QStringLiteral("Encerrada"), QStringLiteral("Vazia")});
    boxFiltro = NovaLista(pnlTop(), "boxFiltro", {QStringLiteral("Nenhum"), QStringLiteral("Número"), QStringLiteral("Veículo"),
                                              QStringLiteral("UF Descarregamento")});
    lblCodigo = NovoRotulo(pnlTop(), "lblCodigo");
    edtCodigo = NovoEdit(pnlTop(), "edtCodigo");
    // Up to six digits, and the empty text is accepted too, since boxFiltroClick clears the field.
    edtCodigo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,6}")), edtCodigo));
    edtDescricao = NovoEdit(pnlTop(), "edtDescricao");
    btnPesquisar = new QPushButton(QStringLiteral("Pesquisar"), pnlTop());
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    CelulasEmLinha(lay, pnlTop(), {{QStringLiteral("Emissão:"), {edtDt1}},
                                   {QStringLiteral("a"), {edtDt2}},
                                   {QStringLiteral("Status:"), {boxStatus}},
                                   {QStringLiteral("Posição:"), {boxPosicao}},
                                   {QStringLiteral("Filtro:"), {boxFiltro, lblCodigo, edtCodigo, edtDescricao}},
                                   {{}, {btnPesquisar}}});
    lay->addStretch();

    popupOp = NovoControle<QMenu>(this, "popupOp");
    popupOp->setAccessibleName(QStringLiteral("Opções do manifesto"));
    // Binds a menu entry to a member function. The call goes through ExecutaProtegido because the
    // handlers give up part way through Aviso, for instance when no row is selected.
    const auto acao = [this](const char *nome, const QString &texto, void (TFormFisco_MDFeCons::*f)()) {
        QAction *a = popupOp->addAction(texto);
        a->setObjectName(QString::fromLatin1(nome));
        connect(a, &QAction::triggered, this, [this, f] { ExecutaProtegido([this, f] { (this->*f)(); }); });
    };
    acao("ProcessarMDFe1", QStringLiteral("Processar MDF-e"), &TFormFisco_MDFeCons::ProcessarMDFe1Click);
    acao("CopiarChaveMDFe1", QStringLiteral("Copiar Chave MDF-e"), &TFormFisco_MDFeCons::CopiarChaveMDFe1Click);
    popupOp->addSeparator();
    acao("EmitirDANFE1", QStringLiteral("Emitir DAMDFE"), &TFormFisco_MDFeCons::EmitirDANFE1Click);
    acao("EmitirComprovanteCancelamento1", QStringLiteral("Emitir Comprovante Cancelamento"),
         &TFormFisco_MDFeCons::EmitirComprovanteCancelamento1Click);
    acao("VerificarsituaodaMDFe1", QStringLiteral("Verificar situação da MDF-e"), &TFormFisco_MDFeCons::VerificarsituaodaMDFe1Click);
    popupOp->addSeparator();
    acao("CancelarMDFe1", QStringLiteral("Cancelar MDF-e"), &TFormFisco_MDFeCons::CancelarMDFe1Click);
    acao("EncerraMDFe1", QStringLiteral("Encerra MDF-e"), &TFormFisco_MDFeCons::EncerraMDFe1Click);
    btnUnimake = NovoControle<QToolButton>(this, "btnUnimake");
    btnUnimake->setText(QStringLiteral("MDF-e"));
    // The toolbar is looked up by name in the base form. If it is not found, the button exists but
    // joins no layout.
    if (QWidget *nav = findChild<QWidget *>(QStringLiteral("toolBar_Nav")))
        nav->layout()->addWidget(btnUnimake);
    connect(btnUnimake, &QToolButton::clicked, this, [this] { popupOp->popup(QCursor::pos()); });

    connect(btnPesquisar, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnPesquisarClick(); }); });
    connect(boxFiltro, &QComboBox::activated, this, [this] { boxFiltroClick(); });
    if (auto *f5 = Controle<QPushButton>("btnF5"))
        connect(f5, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnF5Click(); }); });
    if (auto *f6 = Controle<QPushButton>("btnF6"))
        connect(f6, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnF6Click(); }); });
    // a manifest's row in the colour of its position
    dbGrid()->SetCorCelula([](const TDataSet &ds, int, const TField &) {
        // FindField gives null when the open query has no such column, and that is treated like a
        // blank position. A row with position E comes out purple, while a blank one gets an
        // invalid QColor, meaning no colour of its own.
        const TField *p = ds.FindField(QStringLiteral("posicao"));
        const QString v = p ? p->AsString().trimmed() : QString();
        if (v == QLatin1String("C")) return QColor(Qt::red);
        if (v == QLatin1String("E")) return QColor(128, 0, 128);
        if (v == QLatin1String("A")) return QColor(Qt::blue);
        return QColor();
    });
    // Today is used until a search has been made; after that a reopened consult starts with the
    // period searched last.
    edtDt1->SetData(ultimaData1.isValid() ? ultimaData1 : QDate::currentDate());
    edtDt2->SetData(ultimaData2.isValid() ? ultimaData2 : QDate::currentDate());
    boxFiltro->setCurrentIndex(fNenhum);
    // setCurrentIndex does not emit activated, which is the signal connected above, so the handler
    // has to be called by hand to hide the unused inputs.
    boxFiltroClick();
}

// Each showing goes back to no filter, while the dates, status and position keep what the user had
// chosen.
void TFormFisco_MDFeCons::FormShow()
{
    TFormConsultaModulos::FormShow();
    AtuCaptionMultiAnalise();
    boxFiltro->setCurrentIndex(fNenhum);
    boxFiltroClick();
}

// Both inputs are emptied on a change of filter, so a number typed for one filter is not reused by
// another. Number and vehicle share edtCodigo, and the unloading state uses edtDescricao.
void TFormFisco_MDFeCons::boxFiltroClick()
{
    edtCodigo->clear();
    edtDescricao->clear();
    const int f = boxFiltro->currentIndex();
    lblCodigo->setText(boxFiltro->currentText().trimmed() + QLatin1Char(':'));
    lblCodigo->setVisible(f != fNenhum);
    edtCodigo->setVisible(f == fNumero || f == fVeiculo);
    edtDescricao->setVisible(f == fUF);
}

void TFormFisco_MDFeCons::btnPesquisarClick()
{
    VerificaEdits({edtDt1, edtDt2, edtCodigo, edtDescricao},
                  {QStringLiteral("Data Inicial"), QStringLiteral("Data Final"), QStringLiteral("Código"), QStringLiteral("Descrição")});
    const QDate d1 = edtDt1->Data(), d2 = edtDt2->Data();
    // The period is remembered after this check, so a reversed one, such as 10/05 to 01/05, is not
    // kept for the next opening. The code counts on Aviso not returning.
    if (d1 > d2) Aviso(QStringLiteral("Data inicial não pode ser maior que final."));
    ultimaData1 = d1;
    ultimaData2 = d2;
    // The LEFT JOIN keeps manifests that have no vehicle. Vehicle 12 of model Truck shows as
    // 12.Truck, and COALESCE keeps the code visible when the model is null. The end bound is
    // 23:59:59, so manifests issued during the last day are included.
    QString sql = QStringLiteral(
                      "SELECT m.codigo, m.modelo, m.status, m.posicao, m.mdfe_key, m.mdfe_lot, m.mdfe_rec, m.mdfe_protid, "
                      "m.mdfe_protenc, m.numero, m.serie, m.dtemissao, m.datainicioviagem, %1 AS Veiculo, m.ufdescarregamento "
                      "FROM fc_mdfe m LEFT JOIN veiculotransporte v ON v.codigo = m.codveiculo "
                      "WHERE m.dtemissao >= :d1 AND m.dtemissao <= :d2")
                      .arg(QStringLiteral("CAST(m.codveiculo AS VARCHAR(10)) || '.' || COALESCE(v.modelo, '')"));
    QList<QPair<QString, QVariant>> p{{QStringLiteral("d1"), QDateTime(d1, QTime(0, 0))},
                                      {QStringLiteral("d2"), QDateTime(d2, QTime(23, 59, 59))}};
    // Outside the multi-branch analysis the list is limited to the branch of the session.
    if (!SessaoAtual().multiAnalise) {
        sql += QStringLiteral(" AND m.codfil = :f");
        p.append({QStringLiteral("f"), SessaoAtual().codFilial});
    }
    // Indexed by the position in boxStatus: Fechado is item 2 and gives F. Item 0, Geral, adds no
    // condition. A new item in the list needs its letter here at the same place.
    static const char *status[] = {"", "A", "F", "C"};
    if (boxStatus->currentIndex() > 0) {
        sql += QStringLiteral(" AND m.status = :s");
        p.append({QStringLiteral("s"), QString::fromLatin1(status[boxStatus->currentIndex()])});
    }
    // Same scheme for boxPosicao, but item 4, Vazia, has no letter: a null position cannot be
    // matched with an equals sign, so it gets its own condition below.
    static const char *posicoes[] = {"", "A", "C", "E"};
    if (boxPosicao->currentIndex() >= 1 && boxPosicao->currentIndex() <= 3) {
        sql += QStringLiteral(" AND m.posicao = :p");
        p.append({QStringLiteral("p"), QString::fromLatin1(posicoes[boxPosicao->currentIndex()])});
    } else if (boxPosicao->currentIndex() == 4) {
        // never sent or not authorised: stored blank or null
        sql += QStringLiteral(" AND (m.posicao IS NULL OR TRIM(m.posicao) = '')");
    }
    // The three filters reuse the parameter name c, which works because one case at most adds it.
    // The state is upper-cased, so sp finds SP.
    switch (boxFiltro->currentIndex()) {
    case fNumero:
        sql += QStringLiteral(" AND m.numero = :c");
        p.append({QStringLiteral("c"), StrToInt2(edtCodigo->text())});
        break;
    case fVeiculo:
        sql += QStringLiteral(" AND m.codveiculo = :c");
        p.append({QStringLiteral("c"), StrToInt2(edtCodigo->text())});
        break;
    case fUF:
        sql += QStringLiteral(" AND m.ufdescarregamento = :c");
        p.append({QStringLiteral("c"), edtDescricao->text().trimmed().toUpper()});
        break;
    default: break;
    }
    sql += QStringLiteral(" ORDER BY m.dtemissao");
    ConsultaSQL(sql, true, p);
}

void TFormFisco_MDFeCons::tQryAfterOpen()
{
    TFormConsultaModulos::tQryAfterOpen();
    // The model's field settings are copied first and the labels, widths and hidden columns are
    // set after it, so that the choices made here win. The code column is hidden but must stay in
    // the query, because codigoAtual reads it.
    if (const TTabela *m = Dados().Modelo(QStringLiteral("tMDFe"))) SQL_CopiaCampos(*m, tQry);
    if (TField *f = tQry.FindField(QStringLiteral("codigo"))) {
        f->SetDisplayLabel(QStringLiteral("Id.MDF-e"));
        f->SetVisible(false);
    }
    if (TField *f = tQry.FindField(QStringLiteral("datainicioviagem"))) f->SetVisible(false);
    if (TField *f = tQry.FindField(QStringLiteral("numero"))) f->SetDisplayLabel(QStringLiteral("Número"));
    for (const auto &[campo, largura] : {std::pair{"modelo", 8}, {"posicao", 28}, {"status", 28}})
        if (TField *f = tQry.FindField(QString::fromLatin1(campo))) f->SetDisplayWidth(largura);
}

// Gate for the actions on a row: with a closed or empty query it stops in Aviso, so callers can
// use the result without checking it.
int TFormFisco_MDFeCons::codigoAtual() const
{
    if (!tQry.Active() || tQry.IsEmpty()) Aviso(QStringLiteral("Registro não selecionado."));
    return tQry.FieldByName(QStringLiteral("codigo")).AsInteger();
}

QString TFormFisco_MDFeCons::chaveAtual() const
{
    // Called for its check alone; the code it returns is dropped. The key is returned as stored,
    // so it may be blank.
    codigoAtual();
    return tQry.FieldByName(QStringLiteral("mdfe_key")).AsString().trimmed();
}

void TFormFisco_MDFeCons::btnF5Click()
{
    if (!abreMdfeReg()) Aviso(QStringLiteral("Função indisponível neste momento."));
    abreMdfeReg()(0);
}

void TFormFisco_MDFeCons::btnF6Click()
{
    // The code is taken before the form opens, and the list is refreshed once the callback returns
    // so that it shows what was edited.
    const int codigo = codigoAtual();
    if (!abreMdfeReg()) Aviso(QStringLiteral("Função indisponível neste momento."));
    abreMdfeReg()(codigo);
    refreshInterno();
}

void TFormFisco_MDFeCons::ProcessarMDFe1Click()
{
    const int codigo = codigoAtual();
    if (!pergunta(QStringLiteral("Confirma geração do arquivo MDF-e?"))) return;
    // Refreshes the list on every way out of the function, including an exception from the
    // generation or the sending. It is declared after the question, so answering no does not
    // refresh. The catch is needed because an exception that escapes a destructor ends the
    // program.
    struct Atualiza
    {
        TFormFisco_MDFeCons *f;
        ~Atualiza()
        {
            try {
                f->refreshInterno();
            } catch (...) {
            }
        }
    } atualiza{this};
    const QString arquivo = arquivoTemp("mdfe.txt");
    // Removing the old file first makes the existence test below mean that this run produced it;
    // otherwise an earlier manifest's file could be sent under this code.
    deleteFile2(arquivo);
    GerarMDFeXml(codigo, arquivo);
    if (QFile::exists(arquivo)) EnviarMDFe(codigo, arquivo, true);
}

void TFormFisco_MDFeCons::CopiarChaveMDFe1Click() { QApplication::clipboard()->setText(chaveAtual()); }

void TFormFisco_MDFeCons::EmitirDANFE1Click() { ImprimirDamdfe(chaveAtual(), true, false, false); }

void TFormFisco_MDFeCons::EmitirComprovanteCancelamento1Click() { ImprimirCancelamentoMDFe(chaveAtual(), true, false, false); }

// Queries the situation, refreshes the row, then generates the file again and prints the DAMDFE.
// The key is read anew from tQry for the printing, because the query may have changed the record.
void TFormFisco_MDFeCons::VerificarsituaodaMDFe1Click()
{
    const QString chave = chaveAtual();
    {
        // The inner block ends the waiting message's scope before the printing opens one of its
        // own.
        MsgStatusEscopo fecha;
        MsgStatus(QStringLiteral("Aguarde, verificando situação da MDF-e..."));
        ConsultarSituacaoMDFe(chave, true);
        refreshInterno();
    }
    MsgStatusEscopo fecha;
    const int codigo = codigoAtual();
    const QString arquivo = arquivoTemp("mdfe.txt");
    deleteFile2(arquivo);
    GerarMDFeXml(codigo, arquivo);
    ImprimirDamdfe(tQry.FieldByName(QStringLiteral("mdfe_key")).AsString().trimmed(), true, false, false);
}

// Shared path of cancelling and closing, told apart by encerrar. The test is on posicao, where A
// means authorised, and not on status, where A means open. The list is refreshed even when the
// user answers no.
void TFormFisco_MDFeCons::eventoAutorizada(bool encerrar)
{
    const int codigo = codigoAtual();
    if (tQry.FieldByName(QStringLiteral("posicao")).AsString() != QLatin1String("A"))
        Aviso(encerrar ? QStringLiteral("Somente pode ser encerrada uma MDF-e autorizada.")
                       : QStringLiteral("Somente pode ser cancelada uma MDF-e autorizada."));
    const bool sim = pergunta(encerrar ? QStringLiteral("Deseja encerrar o MDF-e?") : QStringLiteral("Deseja cancelar o MDF-e?"));
    if (sim) {
        if (encerrar) EncerrarMDFe(codigo, arquivoTemp("mdfe_evento.txt"));
        else CancelarMDFe(codigo, arquivoTemp("mdfe_cancelar.txt"));
    }
    refreshInterno();
}

void TFormFisco_MDFeCons::CancelarMDFe1Click() { eventoAutorizada(false); }

void TFormFisco_MDFeCons::EncerraMDFe1Click() { eventoAutorizada(true); }
