/*
 * Edits services, which are kept in the product table "estoque" and told apart by tipo '09'. The
 * base register moves the plain columns; the lists, the status box and the two times are
 * translated by hand, in cliDtSetAfterScroll when a record is shown and in ProcBeforePost when it
 * is saved. Those two must stay mirror images, as both rely on the same letter strings and time
 * format. Leaving a code edit looks up the name shown beside it.
 */
#include "registers/pessoas/UnitRegServico.h"

#include "registers/dados/Produtos.h"

#include "frame/config/Config.h"
#include "frame/controls/Edits.h"
#include "frame/db/Sql.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Dialogos.h"
#include "frame/forms/Protegido.h"
#include "frame/lookup/Browser.h"
#include "frame/session/Sessao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace {

// Each text pairs by position with a letter of codigosTributo: index 0 "Tributado" is 'T', index 3
// "Subst. Tributária" is 'F'. Both must be changed together, and "Tributado" must stay first
// because edtTribSaiClick tests for index 0.
const QStringList tributos = {QStringLiteral("Tributado"), QStringLiteral("Isento"), QStringLiteral("Não Tributado"),
                              QStringLiteral("Subst. Tributária")};
const QString codigosTributo = QStringLiteral("TINF");
const QStringList tamanhos = {QStringLiteral("Todos"), QStringLiteral("Pequeno"), QStringLiteral("Médio"),
                              QStringLiteral("Grande")};
// One letter per entry of tamanhos, in the same order: "Médio" at index 2 is stored as 'M'.
const QString codigosTamanho = QStringLiteral("TPMG");


// Tells whether a time counts as not given. An untouched "99:99" mask displays blanks around the
// colon, which trim to ":". "00:00" counts as empty too, so ProcBeforePost stores a zero time as
// null.
bool tempoVazio(const QLineEdit *e)
{
    const QString t = e->displayText();
    return t.trimmed() == u":" || t == QStringLiteral("00:00") || t.trimmed().isEmpty();
}

} // namespace

TFormRegServico::TFormRegServico(QWidget *parent) : TFormReg(parent)
{
    setWindowTitle(QStringLiteral("Serviço"));
    auto *g = new QGridLayout(pnlCampos());
    int linha = 0;
    auto label = [&](const QString &t, int col, const char *nome = nullptr, QWidget *pai = nullptr) {
        auto *l = new QLabel(t, pai ? pai : pnlCampos());
        if (nome)
            l->setObjectName(QString::fromLatin1(nome));
        return l;
    };
    auto digitos = [](QLineEdit *e, int maximo) {
        e->setMaxLength(maximo);
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), e));
    };
    g->addWidget(label(QStringLiteral("Código:"), 0), linha, 0);
    edtCODIGO = NovoPainel(pnlCampos(), "edtCODIGO");
    g->addWidget(edtCODIGO, linha, 1);
    lblCadastro = label(QString(), 2, "lblCadastro");
    g->addWidget(lblCadastro, linha, 2, 1, 2);
    ++linha;
    g->addWidget(label(QStringLiteral("Descrição:"), 0), linha, 0);
    edtNOME = new QLineEdit(pnlCampos());
    edtNOME->setObjectName(QStringLiteral("edtNOME"));
    edtNOME->setMaxLength(60);
    g->addWidget(edtNOME, linha, 1, 1, 3);
    ++linha;
    g->addWidget(label(QStringLiteral("Preço:"), 0), linha, 0);
    edtVENDA = new TEditNum(pnlCampos());
    edtVENDA->setObjectName(QStringLiteral("edtVENDA"));
    edtVENDA->SetNegativo(false);
    g->addWidget(edtVENDA, linha, 1);
    g->addWidget(label(QStringLiteral("Comissão:"), 2), linha, 2);
    edtCOMISSAO = new TEditNum(pnlCampos());
    edtCOMISSAO->setObjectName(QStringLiteral("edtCOMISSAO"));
    edtCOMISSAO->SetPercentual(true);
    g->addWidget(edtCOMISSAO, linha, 3);
    ++linha;
    // Adds a check box on a row of its own and advances linha, so callers must not advance it
    // again.
    auto check = [&](const char *nome, const char *texto) {
        auto *c = NovaCaixa(pnlCampos(), nome, QString::fromUtf8(texto));
        g->addWidget(c, linha++, 1, 1, 3);
        return c;
    };
    edtCOMISSIONADO = check("edtCOMISSIONADO", "Item comissionado.");
    edtDESCITEM = check("edtDESCITEM", "Permitir desconto no item.");
    edtCHKFUNARIOVND = check("edtCHKFUNARIOVND", "Não permitir venda sem vínculo de funcionário.");
    // Ticked means inactive, the reverse of the stored 'A' for active. Its name is not "edt" plus
    // a column, so SITUACAO is read and written by hand.
    boxSituacao = check("boxSituacao", "Inativar serviço");
    g->addWidget(label(QStringLiteral("Subgrupo:"), 0), linha, 0);
    edtSUBGRUPO = new QLineEdit(pnlCampos());
    edtSUBGRUPO->setObjectName(QStringLiteral("edtSUBGRUPO"));
    digitos(edtSUBGRUPO, 4);
    g->addWidget(edtSUBGRUPO, linha, 1);
    pnlSubgrupo = NovoPainel(pnlCampos(), "pnlSubgrupo");
    g->addWidget(pnlSubgrupo, linha, 2);
    lblGrupo = label(QString(), 3, "lblGrupo");
    g->addWidget(lblGrupo, linha, 3);
    ++linha;
    g->addWidget(label(QStringLiteral("Tributação:"), 0, "lblTribSai"), linha, 0);
    boxTribSai = new QComboBox(pnlCampos());
    boxTribSai->setObjectName(QStringLiteral("boxTribSai"));
    g->addWidget(boxTribSai, linha, 1);
    lblAliquota = label(QStringLiteral("Alíq. ICMS(%):"), 2, "lblAliquota");
    g->addWidget(lblAliquota, linha, 2);
    edtALIQUOTA = new QLineEdit(pnlCampos());
    edtALIQUOTA->setObjectName(QStringLiteral("edtALIQUOTA"));
    digitos(edtALIQUOTA, 4);
    g->addWidget(edtALIQUOTA, linha, 3);
    pnlAliquota = NovoPainel(pnlCampos(), "pnlAliquota");
    pnlAliquota->setMinimumWidth(60);
    g->addWidget(pnlAliquota, linha, 4);
    ++linha;

    // Size, times and goals sit in a panel of their own so that FormShow can hide them with one
    // call.
    pnlTempoTamanho = new QWidget(pnlCampos());
    pnlTempoTamanho->setObjectName(QStringLiteral("pnlTempoTamanho"));
    auto *gt = new QGridLayout(pnlTempoTamanho);
    gt->addWidget(label(QStringLiteral("Tamanho:"), 0, nullptr, pnlTempoTamanho), 0, 0);
    boxTamServ = new QComboBox(pnlTempoTamanho);
    boxTamServ->setObjectName(QStringLiteral("boxTamServ"));
    boxTamServ->addItems(tamanhos);
    gt->addWidget(boxTamServ, 0, 1);
    auto tempo = [&](const char *nome) {
        auto *e = NovoControle<QLineEdit>(pnlTempoTamanho, nome);
        // The mask asks for digits but not for a valid hour: "27:80" can be typed and is refused
        // in ProcBeforePost.
        e->setInputMask(QStringLiteral("99:99"));
        return e;
    };
    // The two rows of time and goal, alike but for their names (the first
    // goal's caption has none).
    auto linhaTempo = [&](int l, const char *nomeTempo, const char *nomeEdit, const char *nomeMeta, const char *nomeEditMeta,
                          const char *nomePainel, QLabel *&rotuloTempo, QLineEdit *&edtTempo, QLineEdit *&edtMeta,
                          QLabel *&painelMeta) {
        // "Tempo" is the default caption; FormShow replaces it when the settings give another.
        rotuloTempo = label(QStringLiteral("Tempo"), 0, nomeTempo, pnlTempoTamanho);
        gt->addWidget(rotuloTempo, l, 0);
        edtTempo = tempo(nomeEdit);
        gt->addWidget(edtTempo, l, 1);
        QLabel *rotuloMeta = label(QStringLiteral("Meta:"), 0, nomeMeta, pnlTempoTamanho);
        gt->addWidget(rotuloMeta, l, 2);
        edtMeta = new QLineEdit(pnlTempoTamanho);
        edtMeta->setObjectName(QLatin1String(nomeEditMeta));
        digitos(edtMeta, 6);
        gt->addWidget(edtMeta, l, 3);
        painelMeta = NovoPainel(pnlTempoTamanho, nomePainel);
        gt->addWidget(painelMeta, l, 4);
        return rotuloMeta;
    };
    // The returned goal caption is dropped for the first row and kept for the second, where
    // FormShow needs it to show or hide the whole row.
    linhaTempo(1, "lblTempo", "getTempoServ", nullptr, "edtMETASERV", "pnlMeta", lblTempo, getTempoServ, edtMETASERV, pnlMeta);
    lblMeta2 = linhaTempo(2, "lblTempo2", "getTempoServ2", "lblMeta2", "edtMETASERV2", "pnlMeta2", lblTempo2, getTempoServ2, edtMETASERV2,
                          pnlMeta2);
    g->addWidget(pnlTempoTamanho, linha, 0, 1, 5);
    ++linha;
    g->addWidget(label(QStringLiteral("Data Últ.Alteração:"), 0), linha, 0);
    lblAlterado = label(QString(), 1, "lblAlterado");
    g->addWidget(lblAlterado, linha, 1);
    g->addWidget(label(QStringLiteral("Por:"), 2), linha, 2);
    lblUsuario = label(QString(), 3, "lblUsuario");
    g->addWidget(lblUsuario, linha, 3);
    // height the window gives beyond the fields stays below them
    g->setRowStretch(linha + 1, 1);

    // the tribute descriptions of the fiscal routines
    boxTribSai->addItems(tributos);
    // Connected after the items are added, because filling an empty list moves its index to 0 and
    // would already emit the signal.
    connect(boxTribSai, &QComboBox::currentIndexChanged, this, [this] { edtTribSaiClick(); });
    // Ties the end of editing to a lookup method. The member pointer is captured by value, as it
    // is used long after the constructor has returned.
    auto saida = [this](QLineEdit *e, void (TFormRegServico::*m)()) {
        connect(e, &QLineEdit::editingFinished, this, [this, m] { ExecutaProtegido([this, m] { (this->*m)(); }); });
    };
    saida(edtSUBGRUPO, &TFormRegServico::edtSubgrupoExit);
    saida(edtMETASERV, &TFormRegServico::edtMetaServExit);
    saida(edtMETASERV2, &TFormRegServico::edtMetaServ2Exit);
    saida(edtALIQUOTA, &TFormRegServico::edtAliquotaExit);

    SetModeloDataSet(*Dados().Modelo(QStringLiteral("tEstoque")), QStringLiteral("CODIGO"));
}

// A complete WHERE clause with a space at each end. Its '09' must match the TIPO set in
// ProcBeforePost, or saved services would no longer be found by F2.
QString TFormRegServico::FiltroServicos() { return QStringLiteral(" WHERE estoque.tipo = '09' "); }

void TFormRegServico::FormShow()
{
    const bool fracao = tConfig::SeHabilitaFracao();
    // The second time and its goal are offered only when fractions are enabled in the settings.
    AcessarVisible({lblTempo2, getTempoServ2, lblMeta2, edtMETASERV2, pnlMeta2}, fracao);
    // "00:00" is what tempoVazio takes as not given.
    if (!fracao)
        getTempoServ2->setText(QStringLiteral("00:00"));
    // A blank setting keeps the caption given in the constructor.
    if (!tConfig::SeFracao1().trimmed().isEmpty())
        lblTempo->setText(tConfig::SeFracao1().trimmed());
    if (!tConfig::SeFracao2().trimmed().isEmpty())
        lblTempo2->setText(tConfig::SeFracao2().trimmed());
    pnlTempoTamanho->setVisible(tConfig::AtivaSeTempoTamanho());
    SetModeIns();
    SetBeforeEdit();
    SetBeforePost();
    TFormReg::FormShow();
}

// Asks for a code, looks it up among the services only and loads the record found. Cancelling the
// question or the lookup ends in Abort, so the record on screen stays.
void TFormRegServico::mF2Click()
{
    QString codigo;
    if (!InputQuery(QStringLiteral("Pesquisar"), QStringLiteral("Código:"), codigo))
        Abort();
    bool achou = false;
    {
        // The restriction lives only inside this block, so it is gone before the record is loaded
        // and does not narrow later lookups.
        RestricaoConsulta filtro(FiltroServicos());
        achou = SQL_Browser(*Dados().Modelo(QStringLiteral("tEstoque")), codigo, QStringLiteral("CODIGO"), {});
    }
    if (!achou)
        Abort();
    if (!CarregaRegistro(SQL_BrowserResultado().FieldByName(QStringLiteral("CODIGO")).Value()))
        Aviso(QStringLiteral("Registro não encontrado."));
}

void TFormRegServico::normalizaTempos()
{
    const TTabela &ds = cliDtSet();
    // A record being inserted counts as present even while the table is still empty, so values
    // already set in its time fields are shown.
    const bool tem = ds.Active() && (!ds.IsEmpty() || ds.State() == EstadoDataSet::Inserindo);
    const QList<QPair<QLineEdit *, const char *>> tempos = {{getTempoServ, "TEMPOSERV"}, {getTempoServ2, "TEMPOSERV2"}};
    for (const auto &t : tempos) {
        const TField *f = tem ? ds.FindField(QString::fromLatin1(t.second)) : nullptr;
        // Only hours and minutes are shown, whatever the date: a stored 2000-01-01 01:30 gives
        // "01:30". A null or absent field gives "00:00", which goes back to null on saving.
        t.first->setText(f && !f->IsNull() ? f->AsDateTime().toString(QStringLiteral("hh:mm")) : QStringLiteral("00:00"));
    }
}

void TFormRegServico::preencheGrupo()
{
    // Both labels are cleared first, so an empty, zero or unknown code leaves no name from the
    // former record.
    lblGrupo->clear();
    pnlSubgrupo->clear();
    const int sub = edtSUBGRUPO->text().trimmed().toInt();
    if (sub <= 0)
        return;
    TQuery q;
    // The LEFT JOIN keeps a subgroup that has no group: its name is still shown, g.codigo comes
    // back null and the group label stays empty.
    q.SetSQL(QStringLiteral("SELECT s.nome AS subnome, g.codigo, g.nome FROM subgrupo s LEFT JOIN grupo g ON g.codigo = s.grupo "
                            "WHERE s.codigo = :c"));
    q.Param(QStringLiteral("c"), sub);
    q.Open();
    if (q.IsEmpty())
        return;
    pnlSubgrupo->setText(q.FieldByName(QStringLiteral("subnome")).AsString().trimmed());
    if (!q.FieldByName(QStringLiteral("codigo")).IsNull())
        lblGrupo->setText(QStringLiteral("Grupo: %1.%2").arg(q.FieldByName(QStringLiteral("codigo")).AsInteger())
                              .arg(q.FieldByName(QStringLiteral("nome")).AsString().trimmed()));
}

void TFormRegServico::cliDtSetAfterScroll()
{
    // The base fills the edits first; the goal, rate and subgroup lookups below read their codes
    // from them.
    TFormReg::cliDtSetAfterScroll();
    const TTabela &ds = cliDtSet();
    const bool tem = ds.Active() && !ds.IsEmpty();
    normalizaTempos();
    // Anything but 'A', a blank included, shows as inactive. With no record the box is left
    // unticked.
    boxSituacao->setChecked(tem && ds.FieldByName(QStringLiteral("SITUACAO")).AsString().trimmed() != u"A");
    const QString trib = tem ? ds.FieldByName(QStringLiteral("ICMS_SAI")).AsString().trimmed().toUpper() : QString();
    // The size test matters because indexOf finds an empty string at position 0, which would show
    // a blank column as "Tributado". An unknown letter gives -1, no choice; 'N' gives 2.
    boxTribSai->setCurrentIndex(trib.size() == 1 ? int(codigosTributo.indexOf(trib)) : -1);
    // Called directly because the list emits no signal when the new record has the same index as
    // the last.
    edtTribSaiClick();
    const QString tam = tem ? ds.FieldByName(QStringLiteral("TAMSERV")).AsString().trimmed().toUpper() : QString();
    const int iTam = tam.size() == 1 ? int(codigosTamanho.indexOf(tam)) : -1;
    boxTamServ->setCurrentIndex(iTam >= 0 ? iTam : (pnlTempoTamanho->isVisibleTo(this) ? -1 : 0));
    preencheGrupo();
    pnlMeta->setText(Cadastro_TextoDoCodigoDigitado(QStringLiteral("metasservico"), QStringLiteral("nome"), edtMETASERV->text()));
    pnlMeta2->setText(Cadastro_TextoDoCodigoDigitado(QStringLiteral("metasservico"), QStringLiteral("nome"), edtMETASERV2->text()));
    pnlAliquota->setText(Cadastro_TextoDoCodigoDigitado(QStringLiteral("aliquota"), QStringLiteral("valor"), edtALIQUOTA->text()));
    const TField *alt = tem ? ds.FindField(QStringLiteral("ALTERADO")) : nullptr;
    lblAlterado->setText(alt && !alt->IsNull() ? alt->AsDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm")) : QString());
    const TField *cad = tem ? ds.FindField(QStringLiteral("CADASTRO")) : nullptr;
    lblCadastro->setText(QStringLiteral("Dt.Cadastro: ") +
                         (cad && !cad->IsNull() ? cad->AsDateTime().toString(QStringLiteral("dd/MM/yyyy")) : QString()));
    const TField *usr = tem ? ds.FindField(QStringLiteral("USERATU")) : nullptr;
    lblUsuario->setText(usr && !usr->IsNull()
                            ? Cadastro_TextoDoCodigoDigitado(QStringLiteral("usuario"), QStringLiteral("nome"), usr->AsString())
                            : QString());
}

void TFormRegServico::edtTribSaiClick()
{
    // No choice (-1) counts as not taxed, so the rate fields appear for "Tributado" alone.
    const bool tributado = boxTribSai->currentIndex() == 0;
    AcessarVisible({lblAliquota, edtALIQUOTA, pnlAliquota}, tributado);
}

void TFormRegServico::edtSubgrupoExit()
{
    // The group depends on the subgroup, so it is read again once the code has been found.
    if (BuscaNomeDoCodigo("tSubgrupo", edtSUBGRUPO, pnlSubgrupo))
        preencheGrupo();
}

void TFormRegServico::edtMetaServExit()
{
    BuscaNomeDoCodigo("tMetasServico", edtMETASERV, pnlMeta);
}

void TFormRegServico::edtMetaServ2Exit()
{
    BuscaNomeDoCodigo("tMetasServico", edtMETASERV2, pnlMeta2);
}

void TFormRegServico::edtAliquotaExit()
{
    // "VALOR" puts the rate itself in the panel, not a name; ProcBeforePost reads that text back
    // as a number.
    BuscaNomeDoCodigo("tAliquota", edtALIQUOTA, pnlAliquota, "VALOR");
}

void TFormRegServico::ProcIns()
{
    cliDtSet().FieldByName(QStringLiteral("CADASTRO")).SetValue(QDateTime::currentDateTime());
    edtCOMISSIONADO->setChecked(true);
    boxSituacao->setChecked(false);
    boxTribSai->setCurrentIndex(-1);
    boxTamServ->setCurrentIndex(0);
    normalizaTempos();
    // Needed even after the index was set above: if it was already -1 no signal is emitted, and
    // the rate fields would not be refreshed.
    edtTribSaiClick();
}

// Puts the record's own times back in the edits before editing starts.
void TFormRegServico::ProcBeforeEdit() { normalizaTempos(); }

void TFormRegServico::ProcBeforePost()
{
    TTabela &ds = cliDtSet();
    // Date and user are stamped on every save, for inserts and edits alike; cliDtSetAfterScroll
    // shows them at the foot of the form.
    ds.FieldByName(QStringLiteral("ALTERADO")).SetValue(QDateTime::currentDateTime());
    ds.FieldByName(QStringLiteral("USERATU")).SetValue(SessaoAtual().codUsuario);
    // Unit and type are fixed for every service and have no edit on the form.
    ds.FieldByName(QStringLiteral("UN")).SetValue(QStringLiteral("SE"));
    ds.FieldByName(QStringLiteral("TIPO")).SetValue(QStringLiteral("09"));
    ds.FieldByName(QStringLiteral("SITUACAO")).SetValue(boxSituacao->isChecked() ? QStringLiteral("I") : QStringLiteral("A"));
    const int iTam = boxTamServ->currentIndex();
    // The way back from index to letter; index -1 must not reach at(), so no choice is stored as
    // an empty text.
    ds.FieldByName(QStringLiteral("TAMSERV")).SetValue(iTam >= 0 ? QString(codigosTamanho.at(iTam)) : QString());
    const QList<QPair<QLineEdit *, const char *>> tempos = {{getTempoServ, "TEMPOSERV"}, {getTempoServ2, "TEMPOSERV2"}};
    for (const auto &t : tempos) {
        TField &f = ds.FieldByName(QString::fromLatin1(t.second));
        if (tempoVazio(t.first))
            f.Clear();
        else {
            const QTime hora = QTime::fromString(t.first->displayText(), QStringLiteral("hh:mm"));
            // No return follows Aviso, so the code counts on it leaving the method; otherwise the
            // invalid time would be stored below.
            if (!hora.isValid()) {
                t.first->setFocus();
                Aviso(QStringLiteral("A hora informada é inválida."));
            }
            // The column takes a date and time, so a fixed day is added: "01:30" is stored as
            // 2000-01-01 01:30, and normalizaTempos ignores the day.
            f.SetValue(QDateTime(QDate(2000, 1, 1), hora));
        }
    }
    const int iTrib = boxTribSai->currentIndex();
    const QString trib = iTrib >= 0 ? QString(codigosTributo.at(iTrib)) : QString();
    ds.FieldByName(QStringLiteral("ICMS_SAI")).SetValue(trib);
    // The test uses the rate shown in the panel, not the code typed, so an existing code whose
    // rate is 0 is refused as well. Other kinds of taxation skip it.
    if (trib == u"T" && StrToCurr2(pnlAliquota->text()).isZero()) {
        edtALIQUOTA->setFocus();
        Aviso(QStringLiteral("Foi selecionado a opção de Tributação do ISS na Saída.\nNo entanto o código da alíquota a ser "
                             "tributado é 0 (zero).\nDeve ser informado um código de alíquota válido ao procedimento."));
    }
}
