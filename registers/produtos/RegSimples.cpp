/*
 * Builds small registration screens from a list of column descriptions. The base constructor
 * creates the code panel and one edit per description, and FormShow later attaches the table model
 * and hands each column's label and required flag to the dataset before the inherited FormShow
 * runs. Derived screens pass their title, model name and columns, then add lookups, checks and
 * extra controls where needed. Controls are found again by object name, "edt" plus the column, so
 * renaming a column also means changing the strings used in the lookups. The lookups that show or
 * check a name share the query Dados().tQry2, so its result must be read before the next query.
 */
#include "registers/produtos/RegSimples.h"

#include "frame/config/Config.h"
#include "frame/core/Conversoes.h"
#include "frame/db/Dados.h"
#include "frame/db/Sql.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Protegido.h"
#include "frame/lookup/Browser.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace {

// Returns the edit it receives, so a creation can be wrapped in the call. A size of 2 gives the
// pattern \d{0,2}: up to two digits, and empty input is accepted too. The edit owns the validator,
// which restricts typing but not setText.
QLineEdit *soDigitos(QLineEdit *e, int tamanho)
{
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,%1}").arg(tamanho)), e));
    return e;
}

}  // namespace

// The order of `campos` is the order of the rows on screen. Only widgets are made here; the model
// name is just stored, and the dataset is first touched in FormShow.
TFormRegSimples::TFormRegSimples(const QString &caption, const QString &modelo, const QList<Campo> &campos,
                                 QWidget *parent)
    : TFormReg(parent), modelo_(modelo), campos_(campos)
{
    setWindowTitle(caption);
    form_ = new QFormLayout(pnlCampos());
    codigo_ = NovoPainel(pnlCampos(), QStringLiteral("edtCODIGO"), 80);
    form_->addRow(QStringLiteral("Código:"), codigo_);
    for (const Campo &c : campos_) {
        auto *e = new QLineEdit(pnlCampos());
        e->setObjectName(QStringLiteral("edt") + c.coluna);
        // A digits-only column without a size gets 9 digits, at most 999999999, which still fits a
        // 32-bit int. A text column without a size gets no limit here.
        if (c.soDigitos)
            soDigitos(e, c.tamanho > 0 ? c.tamanho : 9);
        else if (c.tamanho > 0)
            e->setMaxLength(c.tamanho);
        form_->addRow(c.rotulo, e);
    }
}

void TFormRegSimples::FormShow()
{
    TTabela *modelo = Dados().Modelo(modelo_);
    // a table the schema does not hold yet leaves the screen unavailable
    if (!modelo || !Dados().ExisteTabela(modelo->Tabela))
        Aviso(QStringLiteral("Função indisponível neste momento."));
    SetModeloDataSet(*modelo, QStringLiteral("CODIGO"));
    // the search list titles the key as the screen does
    PropriedadesCampo &chave = cliDtSet().Propriedades(QStringLiteral("CODIGO"));
    // A label already set for the key is kept; only an empty one is filled.
    if (chave.displayLabel.isEmpty())
        chave.displayLabel = QStringLiteral("Código");
    for (const Campo &c : campos_) {
        PropriedadesCampo &p = cliDtSet().Propriedades(c.coluna);
        p.required = c.obrigatorio;
        // The search list title is the form label without its colon: "Estado:" becomes "Estado".
        QString rotulo = c.rotulo.trimmed();
        if (rotulo.endsWith(u':'))
            rotulo.chop(1);
        p.displayLabel = rotulo;
    }
    TFormReg::FormShow();
}

namespace {

const QString descricao = QStringLiteral("Descrição:");

// The single required text column NOME, for screens that differ only in its maximum length. The
// last two values are the required and digits-only flags.
QList<TFormRegSimples::Campo> soDescricao(int tamanho)
{
    return {{QStringLiteral("NOME"), descricao, tamanho, true, false}};
}

}  // namespace

// This screen and the six after it have no behaviour of their own. They vary in title, model and
// length of NOME: 30 characters, but 15 for colours and 10 for sizes.
TFormRegColecao::TFormRegColecao(QWidget *p) : TFormRegSimples(QStringLiteral("Coleções"), QStringLiteral("tColecao"), soDescricao(30), p) {}
TFormRegArtigo::TFormRegArtigo(QWidget *p) : TFormRegSimples(QStringLiteral("Artigos"), QStringLiteral("tArtigo"), soDescricao(30), p) {}
TFormRegLinha::TFormRegLinha(QWidget *p) : TFormRegSimples(QStringLiteral("Linhas"), QStringLiteral("tLinha"), soDescricao(30), p) {}
TFormRegCor::TFormRegCor(QWidget *p) : TFormRegSimples(QStringLiteral("Cores"), QStringLiteral("tCor"), soDescricao(15), p) {}
TFormRegGrade::TFormRegGrade(QWidget *p) : TFormRegSimples(QStringLiteral("Grade"), QStringLiteral("tGrade"), soDescricao(10), p) {}
TFormRegLocais::TFormRegLocais(QWidget *p) : TFormRegSimples(QStringLiteral("Locais"), QStringLiteral("tLocais"), soDescricao(30), p) {}
TFormRegGrupo::TFormRegGrupo(QWidget *p) : TFormRegSimples(QStringLiteral("Grupos"), QStringLiteral("tGrupo"), soDescricao(30), p) {}

// IBGE is the only optional column, and it takes up to 9 digits. UF is limited to two characters
// here, but its content is checked in ProcBeforePost.
TFormRegCidade::TFormRegCidade(QWidget *p)
    : TFormRegSimples(QStringLiteral("Cidades"), QStringLiteral("tCidades"),
                      {{QStringLiteral("UF"), QStringLiteral("Estado:"), 2, true, false},
                       {QStringLiteral("NOME"), QStringLiteral("Nome:"), 40, true, false},
                       {QStringLiteral("IBGE"), QStringLiteral("IBGE:"), 9, false, true}},
                      p)
{
    SetBeforePost();
}

// Normalises the state before checking it, so "sp" is written back to the field as "SP" and
// passes. An empty state fails, since the list has no blank entry.
void TFormRegCidade::ProcBeforePost()
{
    // The 27 Brazilian federative units, plus "EX", which is accepted as well.
    static const QStringList ufs = {"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MS", "MT", "PA",
                                    "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO", "EX"};
    TField &uf = cliDtSet().FieldByName(QStringLiteral("UF"));
    uf.SetAsString(uf.AsString().trimmed().toUpper());
    if (!ufs.contains(uf.AsString())) {
        // Focus moves before the message, so the cursor is on the field to correct.
        Controle(QStringLiteral("edtUF"))->setFocus();
        Aviso(QStringLiteral("Estado inválido."));
    }
}

// ---- subgroups ---------------------------------------------------------------------

TFormRegSubGrupo::TFormRegSubGrupo(QWidget *p)
    : TFormRegSimples(QStringLiteral("Subgrupos"), QStringLiteral("tSubgrupo"),
                      {{QStringLiteral("NOME"), descricao, 30, true, false},
                       {QStringLiteral("GRUPO"), QStringLiteral("Grupo:"), 4, true, true}},
                      p)
{
    // The base constructor has already created this edit from the column list. The name panel is
    // added before the exit handler is connected, because the handler writes to it.
    auto *grupo = Controle<QLineEdit>(QStringLiteral("edtGRUPO"));
    layoutCampos()->addRow(QString(), NovoPainel(pnlCampos(), QStringLiteral("pnlGrupo"), 80));
    AoSairProtegido(grupo, [this] { edtGrupoExit(); });
    SetBeforePost();
    SetModeIns();
}

// The group name is worked out from the text of the edit, not from the dataset, so it has to be
// refreshed after the inherited handling of the scroll.
void TFormRegSubGrupo::cliDtSetAfterScroll()
{
    TFormRegSimples::cliDtSetAfterScroll();
    mostraNomeGrupo();
}

void TFormRegSubGrupo::ProcIns() { mostraNomeGrupo(); }

// The name starts empty and is always written, so a code that is zero or not found clears the name
// of the previous record.
void TFormRegSubGrupo::mostraNomeGrupo()
{
    const int grupo = StrToInt2(Controle<QLineEdit>(QStringLiteral("edtGRUPO"))->text());
    QString nome;
    if (grupo > 0 && SQL_Consulta(QStringLiteral("SELECT nome FROM grupo WHERE codigo = :g"), {{QStringLiteral("g"), grupo}},
                                  &Dados().tQry2) > 0)
        nome = Dados().tQry2.Fields(0).AsString().trimmed();
    Controle<QLabel>(QStringLiteral("pnlGrupo"))->setText(nome);
}

// A blank edit opens no lookup. Otherwise the lookup takes the typed text, with the code and name
// columns matched by position to the edit and the name panel.
void TFormRegSubGrupo::edtGrupoExit()
{
    auto *grupo = Controle<QLineEdit>(QStringLiteral("edtGRUPO"));
    if (grupo->text().trimmed().isEmpty())
        return;
    reg_Browser(*Dados().Modelo(QStringLiteral("tGrupo")), grupo->text(), {QStringLiteral("CODIGO"), QStringLiteral("NOME")},
                {grupo, Controle(QStringLiteral("pnlGrupo"))}, CadastroDe<TFormRegGrupo>());
}

// Checks the field about to be posted, not the edit, and does so regardless of the lookup, because
// leaving the edit blank skips that one.
void TFormRegSubGrupo::ProcBeforePost()
{
    const int grupo = cliDtSet().FieldByName(QStringLiteral("GRUPO")).AsInteger();
    if (SQL_Consulta(QStringLiteral("SELECT codigo FROM grupo WHERE codigo = :g"), {{QStringLiteral("g"), grupo}}, &Dados().tQry2) == 0) {
        Controle(QStringLiteral("edtGRUPO"))->setFocus();
        Aviso(QStringLiteral("Grupo não cadastrado."));
    }
}

// ---- DAV operations ----------------------------------------------------------------

TFormDavOp::TFormDavOp(QWidget *p)
    : TFormRegSimples(QStringLiteral("Tabela de Operações em DAV"), QStringLiteral("tDavOp"),
                      {{QStringLiteral("NOME"), descricao, 30, true, false}}, p)
{
    // The extra controls go into the base class's panel and layout, so they follow the description
    // row.
    QWidget *c = pnlCampos();
    QFormLayout *f = layoutCampos();
    edtTRATESTOQUE = new QComboBox(c);
    edtTRATESTOQUE->setObjectName(QStringLiteral("edtTRATESTOQUE"));
    // The leading digit ties an entry to its code: ProcBeforePost stores "1", that of "1.Nenhum",
    // when nothing was chosen.
    edtTRATESTOQUE->addItems({QStringLiteral("1.Nenhum"), QStringLiteral("2.Bloquear"),
                              QStringLiteral("3.Supervisão Item a Item"), QStringLiteral("4.Supervisão Final Lançamento")});
    f->addRow(QStringLiteral("Trat. Estoque:"), edtTRATESTOQUE);
    // Takes the member pointer by reference, so each call both creates the box and assigns the
    // member.
    auto caixa = [&](QCheckBox *&ck, const char *nome, const QString &texto) {
        ck = new QCheckBox(texto, c);
        ck->setObjectName(QString::fromLatin1(nome));
        f->addRow(QString(), ck);
    };
    caixa(edtLOTE, "edtLOTE", QStringLiteral("Exigir o número do lote."));
    caixa(edtBLOQVENCIDO, "edtBLOQVENCIDO", QStringLiteral("Bloqueio Incondicional p/ Clientes com Débito Vencido."));
    caixa(edtBLOQBLOQUEADO, "edtBLOQBLOQUEADO", QStringLiteral("Bloqueio Incondicional p/ Clientes Bloqueados."));
    // This text reads on into the edit of the next row, so the two must stay adjacent. That row
    // has no label, hence the accessible name on the edit.
    caixa(edtDTVALID, "edtDTVALID", QStringLiteral("Solicitar a data de validade. Dias Default:"));
    edtDIASVALID = soDigitos(new QLineEdit(c), 2);
    edtDIASVALID->setObjectName(QStringLiteral("edtDIASVALID"));
    edtDIASVALID->setAccessibleName(QStringLiteral("Dias Default"));
    f->addRow(QString(), edtDIASVALID);
    edtCODRELAT = soDigitos(new QLineEdit(c), 3);
    edtCODRELAT->setObjectName(QStringLiteral("edtCODRELAT"));
    f->addRow(QStringLiteral("Impressão (0-Default):"), edtCODRELAT);
    pnlRelat = NovoPainel(c, QStringLiteral("pnlRelat"), 80);
    f->addRow(QString(), pnlRelat);
    caixa(edtBLOQENTREGA, "edtBLOQENTREGA", QStringLiteral("Não solicitar entrega ao final da operação."));
    // Connected once pnlRelat exists, since the handler writes to it.
    AoSairProtegido(edtCODRELAT, [this] { edtCodRelatExit(); });
    SetBeforePost();
    SetAfterEdit();
    SetModeIns();
}

void TFormDavOp::ProcIns()
{
    edtCODRELAT->setText(QStringLiteral("0"));
    pnlRelat->setText(QStringLiteral(" Default"));
}

// The two options are read from the configuration at each show, so a change takes effect without
// rebuilding the form.
void TFormDavOp::FormShow()
{
    edtLOTE->setVisible(tConfig::EST_LOTE());
    edtBLOQENTREGA->setVisible(tConfig::Dav_Entrega());
    TFormRegSimples::FormShow();
}

// Blank, "0" and "000" all end as "0" with the default caption, without a lookup.
void TFormDavOp::edtCodRelatExit()
{
    const QString codigo = edtCODRELAT->text().trimmed();
    if (codigo.isEmpty() || codigo.toInt() == 0) {
        edtCODRELAT->setText(QStringLiteral("0"));
        pnlRelat->setText(QStringLiteral(" Default"));
        return;
    }
    bool achou = false;
    {
        // The inner block ends the life of the restriction right after the lookup; `achou` is
        // declared outside it to survive.
        RestricaoConsulta soDav(QStringLiteral("etiq_cad.tabela = 'D'"));
        achou = reg_Browser(*Dados().Modelo(QStringLiteral("tEtiq_Cad")), codigo,
                            {QStringLiteral("CODIGO"), QStringLiteral("NOME")}, {edtCODRELAT, pnlRelat});
    }
    // A lookup that chose nothing falls back to the default, so an unconfirmed code does not stay
    // in the edit.
    if (!achou) {
        edtCODRELAT->setText(QStringLiteral("0"));
        pnlRelat->setText(QStringLiteral(" Default"));
    }
}

// Rebuilds the caption from the code already in the edit with a direct query, so entering edit
// mode opens no lookup.
void TFormDavOp::ProcAfterEdit()
{
    if (edtCODRELAT->text().trimmed().toInt() == 0) {
        edtCODRELAT->setText(QStringLiteral("0"));
        pnlRelat->setText(QStringLiteral(" Default"));
    } else if (SQL_Consulta(QStringLiteral("SELECT nome FROM etiq_cad WHERE codigo = :c"),
                            {{QStringLiteral("c"), edtCODRELAT->text().trimmed().toInt()}}, &Dados().tQry2) > 0) {
        // The leading space lines the name up with " Default".
        pnlRelat->setText(u' ' + Dados().tQry2.Fields(0).AsString().trimmed());
    }
}

// Replaces only missing values: null numbers become 0, which for CODRELAT means the default print,
// and a blank stock treatment becomes "1". Values already entered are left alone.
void TFormDavOp::ProcBeforePost()
{
    TTabela &ds = cliDtSet();
    for (const char *c : {"CODRELAT", "DIASVALID"})
        if (ds.FieldByName(QString::fromLatin1(c)).IsNull())
            ds.FieldByName(QString::fromLatin1(c)).SetAsInteger(0);
    if (ds.FieldByName(QStringLiteral("TRATESTOQUE")).AsString().trimmed().isEmpty())
        ds.FieldByName(QStringLiteral("TRATESTOQUE")).SetAsString(QStringLiteral("1"));
}
