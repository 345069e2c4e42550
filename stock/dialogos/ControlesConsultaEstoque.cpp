/*
 * Holds the filter and lookup pieces that stock screens share: a consult form with period,
 * position and number filter, a group/subgroup filter, the branch button, and code fields that
 * fetch their name. The index of a combo decides which fields are visible, and leaving a code
 * field runs the search that fills the name beside it. Indexes are compared as plain numbers, so
 * the order of the options in each list matters.
 */
#include "stock/dialogos/ControlesConsultaEstoque.h"

#include "frame/app/FormPrin.h"
#include "frame/controls/Edits.h"
#include "frame/core/Conversoes.h"
#include "frame/dataforms/FormConsultaModulos.h"
#include "frame/db/Dados.h"
#include "frame/forms/Construcao.h"
#include "frame/lookup/Browser.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLayout>
#include <QLineEdit>

#include <optional>

TFormConsultaPeriodoPosicao::TFormConsultaPeriodoPosicao(QWidget *parent, const char *nomeNumero, bool limpaSempre)
    : TFormConsultaModulos(parent), limpaSempre_(limpaSempre)
{
    QWidget *painel = pnlTop();
    auto *l = new QHBoxLayout(painel);
    edtDt1 = NovoControle<TEditDate>(painel, "edtDt1");
    edtDt2 = NovoControle<TEditDate>(painel, "edtDt2");
    boxPosicao = NovaLista(painel, "boxPosicao",
                           {QStringLiteral("Geral"), QStringLiteral("Aberto"), QStringLiteral("Fechado"), QStringLiteral("Cancelado")});
    boxFiltro = NovaLista(painel, "boxFiltro", {QStringLiteral("Nenhum"), QStringLiteral("Número")});
    lblFiltro = NovoRotulo(painel, "lblFiltro");
    numero_ = NovoEditDigitos(painel, nomeNumero, 6);
    btnPesquisar = NovoBotaoProtegido(painel, "btnPesquisar", QStringLiteral("Pesquisar"), [this] { btnPesquisarClick(); });
    l->addWidget(new QLabel(QStringLiteral("Data Inicial/Final:"), painel));
    l->addWidget(edtDt1);
    l->addWidget(edtDt2);
    l->addWidget(new QLabel(QStringLiteral("Posição:"), painel));
    l->addWidget(boxPosicao);
    l->addWidget(new QLabel(QStringLiteral("Filtro:"), painel));
    l->addWidget(boxFiltro);
    l->addWidget(lblFiltro);
    l->addWidget(numero_);
    l->addWidget(btnPesquisar);
    l->addStretch();
    connect(boxFiltro, &QComboBox::currentIndexChanged, this, [this] { boxFiltroClick(); });
}

void TFormConsultaPeriodoPosicao::boxFiltroClick()
{
    const bool numero = boxFiltro->currentIndex() > 0;
    lblFiltro->setText(boxFiltro->currentText() + QLatin1Char(':'));
    // Returning to "Nenhum" always drops the number. Between two other options it survives only
    // when limpaSempre_ is false.
    if (limpaSempre_ || !numero) numero_->clear();
    lblFiltro->setVisible(numero);
    numero_->setVisible(numero);
    ajustaBtnPesq(btnPesquisar);
}

void TFormConsultaPeriodoPosicao::FormShow()
{
    TFormConsultaModulos::FormShow();
    boxFiltro->setCurrentIndex(0);
    // Called directly because setCurrentIndex emits no signal when the index is already 0, and the
    // number field would then keep its initial visibility.
    boxFiltroClick();
    SugerePeriodo(edtDt1, edtDt2);
}

int TFormConsultaPeriodoPosicao::selecionado() const { return CodigoSelecionado(this); }

// Options 1 and 2 show the code with its name, 3 shows the free description, and any other index
// hides both. The name control may be an edit or a label, hence the two calls.
void FiltroGrupoSubgrupo::Mostra() const
{
    const int op = opcao->currentIndex();
    const bool comCodigo = op == 1 || op == 2;
    if (auto *edit = qobject_cast<QLineEdit *>(nome)) MostraCodigoDoFiltro(opcao, rotulo, codigo, comCodigo, edit, comCodigo);
    else MostraCodigoDoFiltro(opcao, rotulo, codigo, comCodigo, qobject_cast<QLabel *>(nome), comCodigo);
    descricao->clear();
    descricao->setVisible(op == 3);
}

void FiltroGrupoSubgrupo::ProcuraCodigo() const
{
    const int op = opcao->currentIndex();
    // The leading :: is needed, since inside the struct the plain name finds this method and not
    // the free function.
    if (op == 1 || op == 2) ::ProcuraCodigo(op == 1 ? QStringLiteral("tGrupo") : QStringLiteral("tSubgrupo"), codigo, nome);
}

void FiltroGrupoSubgrupo::Liga() const
{
    // The handlers keep their own copy of the struct, so the original may be a temporary. Changes
    // made to it after Liga are not seen by them.
    const FiltroGrupoSubgrupo f = *this;
    QObject::connect(opcao, &QComboBox::currentIndexChanged, opcao, [f] { f.Mostra(); });
    AoSairProtegido(codigo, [f] { f.ProcuraCodigo(); });
}

// The indexes match boxPosicao: "Geral", and also -1 for no selection, give a null string, meaning
// no position letter.
QString LetraPosicao(int indice)
{
    switch (indice) {
    case 1: return QStringLiteral("A");
    case 2: return QStringLiteral("F");
    case 3: return QStringLiteral("C");
    default: return QString();
    }
}

QPushButton *BotaoFilial(TFormConsultaModulos *form, const char *nome)
{
    auto *b = NovoBotao(form, nome, QStringLiteral("Filial"));
    b->setToolTip(QStringLiteral("Ctrl+L - Alternar entre Filiais."));
    b->setFocusPolicy(Qt::NoFocus);
    // the bar holding "F11 - Opções"
    QWidget *f11 = form->Controle(QStringLiteral("btnF11"));
    const auto barras = form->findChildren<QBoxLayout *>();
    // Inserting at the index of F11 puts the branch button immediately before it. The search stops
    // at the first layout that holds F11.
    for (QBoxLayout *barra : barras)
        if (const int i = barra->indexOf(f11); i >= 0) {
            barra->insertWidget(i, b);
            break;
        }
    b->setVisible(SessaoAtual().variasFiliais);
    return b;
}

// A hidden button also turns the action off, which covers sessions without several branches. The
// query is repeated only if a result was on screen, and Comecar has to run before it.
void TrocaFilial(TFormConsultaModulos *form, QPushButton *botao, const std::function<void()> &repete)
{
    if (!botao->isVisible()) return;
    if (TFormPrin *prin = TFormPrin::Instancia()) prin->nUtlFilExecute();
    form->AtuCaptionMultiAnalise();
    if (!form->EmResultado()) return;
    form->Comecar();
    repete();
}

// The control pointers are returned through the reference parameters. The signals are connected
// after the list is filled, so aoEscolher does not run for the initial selection and the caller
// must set the first state itself.
void NovaOpcaoComCodigo(QFormLayout *f, QWidget *pai, const QString &rotulo, const QStringList &opcoes, QComboBox *&lista,
                        QLabel *&rotuloCodigo, QLineEdit *&codigo, QLabel *&nome, std::function<void()> aoEscolher,
                        std::function<void()> aoSair)
{
    lista = NovaLista(pai, "boxOp", opcoes);
    f->addRow(rotulo, lista);
    const TLinhaCodigoNome l = NovaLinhaCodigoNome(f, pai);
    rotuloCodigo = l.rotulo;
    codigo = l.codigo;
    nome = l.nome;
    QObject::connect(lista, &QComboBox::currentIndexChanged, pai, std::move(aoEscolher));
    AoSairProtegido(codigo, std::move(aoSair));
}

// A code that reads as 0 means all records: the field is set to "0", the name to " Geral", and no
// search is made.
void ProcuraCodigoOuGeral(const QString &modelo, QLineEdit *codigo, QLabel *nome)
{
    if (StrToInt2(codigo->text()) == 0) {
        codigo->setText(QStringLiteral("0"));
        nome->setText(QStringLiteral(" Geral"));
        return;
    }
    if (TTabela *m = Dados().Modelo(modelo)) SQL_Browser(*m, codigo->text(), QStringLiteral("CODIGO;NOME"), {codigo, nome});
}

// The old name is cleared first, so a search that finds nothing cannot leave it beside a new code.
// campos and extras are parallel lists: campos {"ESTADO"} with one label searches CODIGO, NOME,
// ESTADO into code, name and that label, or CODIGO, ESTADO when nome is null.
void ProcuraCodigo(const QString &modelo, QLineEdit *codigo, QWidget *nome, const QString &restricao,
                   const QList<QPair<QString, QVariant>> &parametros, const QStringList &campos, const QList<QWidget *> &extras)
{
    if (auto *l = qobject_cast<QLabel *>(nome)) l->clear();
    else if (auto *e = qobject_cast<QLineEdit *>(nome)) e->clear();
    if (modelo.isEmpty() || codigo->text().trimmed().isEmpty()) return;
    TTabela *m = Dados().Modelo(modelo);
    if (!m) return;
    // Declared outside the if so that an optional restriction is still alive when SQL_Browser runs
    // at the end.
    std::optional<RestricaoConsulta> r;
    if (!restricao.isEmpty()) r.emplace(restricao, parametros);
    QStringList c{QStringLiteral("CODIGO")};
    QList<QWidget *> w{codigo};
    if (nome) {
        c << QStringLiteral("NOME");
        w << nome;
    }
    SQL_Browser(*m, codigo->text(), c + campos, w + extras);
}
