#include "registers/pessoas/UnitRegClienteEnderecos.h"

#include "registers/dados/Pessoas.h"

#include "frame/controls/Grade.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Protegido.h"
#include "frame/session/Sessao.h"
#include "frame/messages/StatusEscopo.h"
#include "frame/db/EmTransacao.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

const QList<QPair<QString, QString>> &tipos()
{
    static const QList<QPair<QString, QString>> t = {
        {QStringLiteral("R"), QStringLiteral("Residencial")}, {QStringLiteral("C"), QStringLiteral("Comercial")},
        {QStringLiteral("E"), QStringLiteral("Entrega")},     {QStringLiteral("F"), QStringLiteral("Cobrança")},
        {QStringLiteral("Z"), QStringLiteral("Zna.Rural")},
    };
    return t;
}

const QStringList colunas = {QStringLiteral("Tipo"), QStringLiteral("Logradouro"), QStringLiteral("Número"),
                             QStringLiteral("Complemento"), QStringLiteral("Bairro"), QStringLiteral("Cidade"),
                             QStringLiteral("Descrição"), QStringLiteral("UF"), QStringLiteral("CEP"),
                             QStringLiteral("PK"), QStringLiteral("Posição")};
enum { cTipo, cLogradouro, cNumero, cCompto, cBairro, cCidade, cDescricao, cUF, cCEP, cPK, cPosicao };

void preparaGrade(tGrade *g)
{
    g->SetColunas(colunas);
    g->SetLarguras({90, 200, 60, 100, 120, 60, 150, 30, 80, -1, -1});
    g->ExpandirColuna(cLogradouro);
}

} // namespace

TFormRegClienteEnderecos::TFormRegClienteEnderecos(QWidget *parent) : TFormRegLancto(parent)
{
    setWindowTitle(QStringLiteral("Endereços"));
    DesativaEncerramentoDatabaseEmErro();
    if (auto *f3 = Controle<QPushButton>(QStringLiteral("btnF3"))) {
        f3->setText(QStringLiteral("F3 - Cancelar"));
        f3->setToolTip(QStringLiteral("F3 - Cancela o registro selecionado no lançamento."));
    }
    auto *g = new QGridLayout(pnlCampos());
    pnlCodigo = NovoPainel(this, "pnlCodigo");
    pnlCpf = NovoPainel(this, "pnlCpf");
    pnlNome = NovoPainel(this, "pnlNome");
    g->addWidget(pnlCodigo, 0, 0);
    g->addWidget(pnlCpf, 0, 1);
    g->addWidget(pnlNome, 0, 2, 1, 4);
    boxTipo = new QComboBox(this);
    boxTipo->setObjectName(QStringLiteral("boxTipo"));
    for (const auto &t : tipos())
        boxTipo->addItem(t.second);
    edtEndereco = NovoEdit(this, "edtEndereco", 50);
    edtNumero = NovoEdit(this, "edtNumero", 8);
    edtNumero->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), edtNumero));
    edtCompto = NovoEdit(this, "edtCompto", 20);
    edtBairro = NovoEdit(this, "edtBairro", 30);
    edtMunicipio = NovoEdit(this, "edtMunicipio", 6);
    edtMunicipio->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), edtMunicipio));
    edtCep = NovoEdit(this, "edtCep", 10);
    edtCep->setInputMask(QStringLiteral("99.999-999;_"));
    lblCidade = NovoPainel(this, "lblCidade");
    lblUF = NovoPainel(this, "lblUF");
    btnIncluir = new QPushButton(QStringLiteral("Incluir"), this);
    btnIncluir->setObjectName(QStringLiteral("btnIncluir"));
    const QList<QPair<QString, QWidget *>> linha = {
        {QStringLiteral("Tipo:"), boxTipo},          {QStringLiteral("Logradouro:"), edtEndereco},
        {QStringLiteral("Número:"), edtNumero},      {QStringLiteral("Complemento:"), edtCompto},
        {QStringLiteral("Bairro:"), edtBairro},      {QStringLiteral("Cidade:"), edtMunicipio},
    };
    int col = 0;
    for (const auto &p : linha) {
        g->addWidget(new QLabel(p.first, this), 1, col);
        g->addWidget(p.second, 2, col);
        ++col;
    }
    g->addWidget(lblCidade, 3, 0, 1, 2);
    g->addWidget(lblUF, 3, 2);
    g->addWidget(new QLabel(QStringLiteral("CEP:"), this), 3, 3);
    g->addWidget(edtCep, 3, 4);
    g->addWidget(btnIncluir, 3, 5);
    preparaGrade(grid());

    pnlCancelados = new QWidget(this);
    pnlCancelados->setObjectName(QStringLiteral("pnlCancelados"));
    auto *lc = new QVBoxLayout(pnlCancelados);
    lc->addWidget(new QLabel(QStringLiteral("Registros Cancelados"), pnlCancelados));
    gridCancelados = new tGrade(pnlCancelados);
    gridCancelados->setObjectName(QStringLiteral("gridCancelados"));
    preparaGrade(gridCancelados);
    lc->addWidget(gridCancelados);
    btnReAtivar = new QPushButton(QStringLiteral("Re-Ativar"), pnlCancelados);
    btnReAtivar->setObjectName(QStringLiteral("btnReAtivar"));
    btnReAtivar->setToolTip(QStringLiteral("Re-ativa o endereço cancelado."));
    lc->addWidget(btnReAtivar);
    if (auto *v = qobject_cast<QVBoxLayout *>(layout()))
        v->addWidget(pnlCancelados);

    for (tGrade *gr : {grid(), gridCancelados}) {
        gr->installEventFilter(this);
        connect(gr, &QTableWidget::cellClicked, this, [this, gr] { gradeFoco_ = gr; });
    }
    connect(btnIncluir, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnIncluirClick(); }); });
    connect(btnReAtivar, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnReAtivarClick(); }); });
    connect(edtMunicipio, &QLineEdit::editingFinished, this, [this] { ExecutaProtegido([this] { edtMunicipioExit(); }); });
}

bool TFormRegClienteEnderecos::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::FocusIn) {
        if (o == grid())
            gradeFoco_ = grid();
        else if (o == gridCancelados)
            gradeFoco_ = gridCancelados;
    }
    return TFormRegLancto::eventFilter(o, e);
}

QString TFormRegClienteEnderecos::TextoDoTipo(const QString &letra)
{
    for (const auto &t : tipos())
        if (t.first == letra.trimmed().toUpper())
            return t.second;
    Aviso(QStringLiteral("Tipo de endereçamento não tratado: '%1'").arg(letra));
}

QString TFormRegClienteEnderecos::LetraDoTipo(const QString &texto)
{
    for (const auto &t : tipos())
        if (t.second == texto.trimmed())
            return t.first;
    Aviso(QStringLiteral("Tipo de endereçamento não tratado: '%1'").arg(texto));
}

void TFormRegClienteEnderecos::FormShow()
{
    TFormRegLancto::FormShow();
    TQuery q;
    q.SetSQL(QStringLiteral("SELECT codigo, cpfcgc, nome FROM cliente WHERE codigo = :c"));
    q.Param(QStringLiteral("c"), Tag());
    q.Open();
    pnlCodigo->setText(QString::number(Tag()));
    pnlCpf->setText(q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("cpfcgc")).AsString().trimmed());
    pnlNome->setText(q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("nome")).AsString().trimmed());
    Listar();
}

void TFormRegClienteEnderecos::Listar()
{
    grid()->Limpar();
    gridCancelados->Limpar();
    TQuery q;
    q.SetSQL(QStringLiteral("SELECT e.codigo, e.tipo, e.endereco, e.numero, e.compto, e.bairro, e.municipio, e.cep, "
                            "e.posicao, c.nome AS cidade, c.uf FROM cliend e LEFT JOIN cidades c ON c.codigo = e.municipio "
                            "WHERE e.resp = :resp ORDER BY e.codigo"));
    q.Param(QStringLiteral("resp"), Tag());
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        const QString posicao = q.FieldByName(QStringLiteral("posicao")).AsString().trimmed().toUpper();
        tGrade *g = posicao == u"C" ? gridCancelados : grid();
        g->Adicionar({TextoDoTipo(q.FieldByName(QStringLiteral("tipo")).AsString()),
                      q.FieldByName(QStringLiteral("endereco")).AsString().trimmed(),
                      q.FieldByName(QStringLiteral("numero")).AsString().trimmed(),
                      q.FieldByName(QStringLiteral("compto")).AsString().trimmed(),
                      q.FieldByName(QStringLiteral("bairro")).AsString().trimmed(),
                      q.FieldByName(QStringLiteral("municipio")).AsString().trimmed(),
                      q.FieldByName(QStringLiteral("cidade")).AsString().trimmed(),
                      q.FieldByName(QStringLiteral("uf")).AsString().trimmed(),
                      q.FieldByName(QStringLiteral("cep")).AsString().trimmed(),
                      q.FieldByName(QStringLiteral("codigo")).AsString().trimmed(), posicao});
    }
    pnlCancelados->setVisible(!gridCancelados->Vazia());
}

void TFormRegClienteEnderecos::edtMunicipioExit()
{
    const QString codigo = edtMunicipio->text().trimmed();
    lblCidade->clear();
    lblUF->clear();
    if (codigo.isEmpty())
        return;
    TQuery q;
    q.SetSQL(QStringLiteral("SELECT nome, uf FROM cidades WHERE codigo = :c"));
    q.Param(QStringLiteral("c"), codigo.toLongLong());
    q.Open();
    if (q.IsEmpty()) {
        edtMunicipio->setFocus();
        Aviso(QStringLiteral("Cidade não encontrada."));
    }
    lblCidade->setText(q.FieldByName(QStringLiteral("nome")).AsString().trimmed());
    lblUF->setText(q.FieldByName(QStringLiteral("uf")).AsString().trimmed());
}

void TFormRegClienteEnderecos::btnIncluirClick()
{
    VerificaEdits({edtEndereco, edtMunicipio}, {QStringLiteral("Logradouro"), QStringLiteral("Cidade")});
    edtMunicipioExit();
    grid()->Adicionar({boxTipo->currentText(), edtEndereco->text().trimmed(), edtNumero->text().trimmed(),
                       edtCompto->text().trimmed(), edtBairro->text().trimmed(), edtMunicipio->text().trimmed(),
                       lblCidade->text(), lblUF->text(), edtCep->text(), QStringLiteral("0"), QStringLiteral("I")});
    for (QLineEdit *e : {edtEndereco, edtNumero, edtCompto, edtBairro, edtMunicipio, edtCep})
        e->clear();
    lblCidade->clear();
    lblUF->clear();
}

void TFormRegClienteEnderecos::processaF7()
{
    for (int l = 1; l < grid()->RowCount(); ++l) {
        if (grid()->Cells(cLogradouro, l).trimmed().isEmpty() || grid()->Cells(cPK, l).trimmed().toInt() != 0)
            continue;
        Cliente_IncluiEndereco({Tag(), LetraDoTipo(grid()->Cells(cTipo, l)), grid()->Cells(cLogradouro, l).trimmed(),
                                grid()->Cells(cNumero, l).trimmed().toLongLong(), grid()->Cells(cCompto, l).trimmed(),
                                grid()->Cells(cBairro, l).trimmed(), grid()->Cells(cCidade, l).trimmed().toLongLong(),
                                grid()->Cells(cCEP, l), SessaoAtual().codUsuario});
    }
}

void TFormRegClienteEnderecos::mudaPosicao(tGrade *grade, const QString &posicao, const QString &semSelecao,
                                          const QString &textoPergunta)
{
    const int l = grade->Row();
    if (gradeFoco_ != grade || grade->Vazia() || l < 1)
        Aviso(semSelecao);
    if (!pergunta(textoPergunta + grade->Cells(cTipo, l) + QStringLiteral(" - ") + grade->Cells(cLogradouro, l)))
        Abort();
    MsgStatusEscopo fecha;
    MsgStatus(QStringLiteral("Aguarde..."));
    EmTransacao([&] {
        Cliente_PosicaoEndereco(grade->Cells(cPK, l).trimmed().toInt(), posicao);
    });
    Listar();
}

void TFormRegClienteEnderecos::btnF3Click()
{
    mudaPosicao(grid(), QStringLiteral("C"), QStringLiteral("Favor selecionar o endereço a ser cancelado."),
                QStringLiteral("Confirma cancelamento do endereço selecionado?\n"));
}

void TFormRegClienteEnderecos::btnReAtivarClick()
{
    mudaPosicao(gridCancelados, QStringLiteral("F"), QStringLiteral("Favor selecionar o endereço a ser re-ativado."),
                QStringLiteral("Confirma re-ativação do endereço selecionado?\n"));
}
