#include "registers/usuarios/UnitUsuario.h"

#include "registers/dados/Usuarios.h"

#include "frame/app/Acoes.h"
#include "frame/app/Login.h"
#include "frame/app/Senha.h"
#include "frame/config/Config.h"
#include "frame/controls/Grade.h"
#include "frame/db/ErroBanco.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/forms/Dialogos.h"
#include "frame/forms/Protegido.h"
#include "frame/dataforms/FormConsultaModulos.h"
#include "frame/session/Sessao.h"
#include "frame/db/EmTransacao.h"
#include "maintenance/replication/Replicacao.h"
#include "registers/dados/RotinasPessoas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

const QString kNovoUsuario = QStringLiteral("Novo Usuário");
constexpr int kTimeout = 60;

} // namespace

TFormUsuario::TFormUsuario(QWidget *parent) : TFormPadrao(parent)
{
    setObjectName(QStringLiteral("FormUsuario"));
    setWindowTitle(QStringLiteral("Usuário"));
    auto *raiz = new QVBoxLayout(this);

    pnlTop = new QWidget(this);
    pnlTop->setObjectName(QStringLiteral("pnlTop"));
    auto *topo = new QHBoxLayout(pnlTop);
    topo->addWidget(new QLabel(QStringLiteral("Operadores:"), pnlTop));
    cbUsuarios = new QComboBox(pnlTop);
    cbUsuarios->setObjectName(QStringLiteral("cbUsuarios"));
    cbUsuarios->setMinimumWidth(260);
    topo->addWidget(cbUsuarios, 1);
    btnAcessar = new QPushButton(QStringLiteral("Acessar"), pnlTop);
    btnAcessar->setObjectName(QStringLiteral("btnAcessar"));
    topo->addWidget(btnAcessar);
    raiz->addWidget(pnlTop);

    auto *meio = new QHBoxLayout;
    grid = new tGrade(this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->SetColunas({QStringLiteral("Função"), QStringLiteral("Op."), QString()});
    grid->SetLarguras({320, 50, -1});
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    meio->addWidget(grid, 1);

    auto *lado = new QVBoxLayout;
    lado->addWidget(new QLabel(QStringLiteral("Funcionário/Vendedor:"), this));
    edtVendor = new QLineEdit(this);
    edtVendor->setObjectName(QStringLiteral("edtVendor"));
    edtVendor->setMaxLength(6);
    edtVendor->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,6}")), edtVendor));
    lado->addWidget(edtVendor);

    auto *grupo = new QGroupBox(QStringLiteral("Liberação para Acesso"), this);
    auto *g = new QVBoxLayout(grupo);
    const struct { const char *nome; const char *caption; } flags[] = {
        {"boxOrvan", "Orvan"},
        {"boxPDV", "PAF-ECF"},
        {"boxSupVnd", "Supervisor"},
        {"boxUserInativo", "Tornar Inativo"},
        {"boxPreVnd", "Pré-Venda/DAV"},
        {"boxSupDebBloq", "Déb.Vencido/Bloqueado."},
        {"boxDelivery", "Mód. Delivery - Cria Pedido."},
    };
    for (const auto &f : flags) {
        auto *c = new QCheckBox(QString::fromUtf8(f.caption), grupo);
        c->setObjectName(QString::fromLatin1(f.nome));
        g->addWidget(c);
        caixas << c;
    }
    lado->addWidget(grupo);
    bxSenhaPadrao = new QCheckBox(QStringLiteral("Ativar Senha Padrão"), this);
    bxSenhaPadrao->setObjectName(QStringLiteral("bxSenhaPadrao"));
    lado->addWidget(bxSenhaPadrao);
    lado->addStretch();

    auto botao = [this, lado](const QString &nome, const QString &texto) {
        auto *b = new QPushButton(texto, this);
        b->setObjectName(nome);
        b->setAutoDefault(false);
        lado->addWidget(b);
        return b;
    };
    btnEquivalencia = botao(QStringLiteral("btnEquivalencia"), QStringLiteral("Buscar Equivalência"));
    btnF6 = botao(QStringLiteral("btnF6"), QStringLiteral("F6.Selecionar"));
    btnF8 = botao(QStringLiteral("btnF8"), QStringLiteral("F8.Selec.Todos"));
    btnSalvar = botao(QStringLiteral("btnSalvar"), QStringLiteral("Salvar"));
    btnFechar = botao(QStringLiteral("btnFechar"), QStringLiteral("Fechar"));
    meio->addLayout(lado);
    raiz->addLayout(meio, 1);

    connect(btnAcessar, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnAcessarClick(); }); });
    connect(btnF6, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnF6Click(); }); });
    connect(btnF8, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnF8Click(); }); });
    connect(btnEquivalencia, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnEquivalenciaClick(); }); });
    connect(btnSalvar, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnSalvarClick(); }); });
    connect(btnFechar, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnFecharClick(); }); });
    connect(grid, &QTableWidget::cellDoubleClicked, this, [this] { ExecutaProtegido([this] { btnF6Click(); }); });
    resize(760, 560);
}

void TFormUsuario::FormShow()
{
    TFormPadrao::FormShow();
    novo();
}

void TFormUsuario::mostraEdicao(bool editando)
{
    AcessarVisible({btnEquivalencia, btnF6, btnF8, btnSalvar}, editando);
    pnlTop->setEnabled(!editando);
}

void TFormUsuario::novo()
{
    grid->Limpar();
    mostraEdicao(false);
    LimparCampos();
    edtVendor->clear();
    for (QCheckBox *c : findChildren<QCheckBox *>()) c->setChecked(false);
    codUsuario_ = -1;
    codEquivalencia_ = 0;
    guardado_.clear();
    carregaUsuario();
    cbUsuarios->setFocus();
}

void TFormUsuario::carregaUsuario()
{
    const QString anterior = cbUsuarios->currentText();
    cbUsuarios->clear();
    cbUsuarios->addItem(kNovoUsuario);
    for (const auto &u : tLogin::Usuarios())
        cbUsuarios->addItem(QStringLiteral("%1.%2").arg(u.first, 4, 10, QLatin1Char('0')).arg(u.second));
    const int i = cbUsuarios->findText(anterior);
    cbUsuarios->setCurrentIndex(i >= 0 ? i : 0);
}

void TFormUsuario::btnAcessarClick()
{
    codEquivalencia_ = 0;
    if (!checkCadDescart(QStringLiteral("USUARIO"))) Aviso(QStringLiteral("Não é possível efetuar o cadastro.\nSolicite o registro a matriz."));
    const QString item = cbUsuarios->currentText();
    const int codigo = item == kNovoUsuario ? 0 : StrToInt2(item.left(4));
    if (SessaoAtual().codUsuario > 1 && codigo == 1)
        Aviso(QStringLiteral("Não é possível alterar as credenciais do usuário selecionado."));
    codUsuario_ = codigo;
    guardado_ = codigo > 0 ? tLogin::DireitosDoUsuario(codigo) : QString();
    DisporConfig(codigo);
    // Every listed function reads "Sim" here, so this denies them all.
    if (codigo == 0) btnF8Click();
}

void TFormUsuario::DisporConfig(int codUsuario)
{
    grid->Limpar();
    const QString r = codUsuario > 0 ? tLogin::DireitosDoUsuario(codUsuario) : QString();
    edtVendor->clear();
    const QString vendor = QStringLiteral(";VENDOR=");
    const int iv = r.indexOf(vendor);
    if (iv >= 0) {
        const int ini = iv + vendor.size();
        const int fim = r.indexOf(u';', ini);
        edtVendor->setText(soNumero(r.mid(ini, fim < 0 ? -1 : fim - ini)));
    }
    for (const ItemArvoreDireitos &item : ArvoreDeDireitos()) {
        const bool negado = AcaoNegada(r, item.nome);
        grid->Adicionar({item.funcao, negado ? QStringLiteral("Não") : QStringLiteral("Sim"), item.nome});
    }
    for (QCheckBox *c : findChildren<QCheckBox *>())
        c->setChecked(r.contains(u';' + c->objectName().mid(3).toUpper() + QStringLiteral("=S;")));
    pnlTop->setEnabled(false);
    mostraEdicao(true);
    grid->SetRow(1);
    grid->setFocus();
}

void TFormUsuario::btnF6Click()
{
    if (grid->Vazia()) return;
    const int linha = grid->Row();
    grid->SetCells(1, linha, grid->Cells(1, linha) == QStringLiteral("Sim") ? QStringLiteral("Não") : QStringLiteral("Sim"));
}

void TFormUsuario::btnF8Click()
{
    bool todosSim = true;
    for (int l = 1; l < grid->RowCount(); ++l)
        if (grid->Cells(1, l) != QStringLiteral("Sim")) { todosSim = false; break; }
    const QString valor = todosSim ? QStringLiteral("Não") : QStringLiteral("Sim");
    for (int l = 1; l < grid->RowCount(); ++l)
        if (!grid->Cells(2, l).isEmpty()) grid->SetCells(1, l, valor);
    grid->SetRow(1);
}

void TFormUsuario::btnEquivalenciaClick()
{
    TQuery q;
    QString sql = QStringLiteral("SELECT codigo, nome FROM usuario");
    ParametrosSql params;
    if (codUsuario_ > 0) {
        sql += QStringLiteral(" WHERE codigo <> :c");
        params << qMakePair(QStringLiteral("c"), QVariant(codUsuario_));
    }
    SQL_Consulta(sql + QStringLiteral(" ORDER BY codigo"), params, &q, kTimeout);
    if (TTabela *m = Dados().Modelo(QStringLiteral("tUsuario"))) SQL_CopiaCampos(*m, q);
    if (q.IsEmpty() || !SQL_ExibeConsulta(q, QStringLiteral("Selecione o usuário para equivalência")))
        Aviso(QStringLiteral("Operação abortada."));
    const int codigo = q.FieldByName(QStringLiteral("codigo")).AsInteger();
    const QString nome = q.FieldByName(QStringLiteral("nome")).AsString().trimmed();
    if (!pergunta(QStringLiteral("Confirma equivalência de atribuições com %1.%2 ?").arg(codigo).arg(nome))) Abort();
    codEquivalencia_ = codigo;
    const QString vendor = edtVendor->text();
    DisporConfig(codigo);
    edtVendor->setText(vendor);
}

QString TFormUsuario::entradaSenha() const
{
    const QString padrao = QStringLiteral("SENHA=") + SenhaGeraHash(SenhaPadrao());
    if (codUsuario_ == 0 || bxSenhaPadrao->isChecked()) return padrao;
    if (guardado_.contains(QStringLiteral(";SENHA="), Qt::CaseInsensitive))
        return QStringLiteral("SENHA=") + SenhaDosDireitos(guardado_);
    // A user without any stored text would otherwise enter with an empty
    // password.
    if (guardado_.trimmed().isEmpty()) return padrao;
    return guardado_;
}

QString TFormUsuario::MontaDireitos() const
{
    const QDateTime agora = QDateTime::currentDateTime();
    // Day of the week counted from Sunday = 1.
    QString s = QString::number(agora.date().dayOfWeek() % 7 + 1) + QString::number(agora.time().second()) + u';';
    s += entradaSenha() + u';';
    s += QStringLiteral(";VENDOR=") + QString::number(StrToInt2(edtVendor->text())) + u';';
    for (QCheckBox *c : caixas)
        s += c->objectName().mid(3).toUpper() + (c->isChecked() ? QStringLiteral("=S;") : QStringLiteral("=N;"));
    for (int l = 1; l < grid->RowCount(); ++l) {
        const QString nome = grid->Cells(2, l).trimmed().toUpper();
        if (!nome.isEmpty() && grid->Cells(1, l).startsWith(u'N', Qt::CaseInsensitive)) s += nome + u';';
    }
    return s;
}

void TFormUsuario::btnSalvarClick()
{
    if (codUsuario_ < 0) return;
    const QString direitos = MontaDireitos();
    QString nome;
    if (codUsuario_ == 0) {
        if (!InputQuery(QStringLiteral("Atenção"), QStringLiteral("Informe o nome do usuário:"), nome)
            || nome.trimmed().isEmpty())
            Aviso(QStringLiteral("Nome do usuário não informado ou não confirmado."));
        if (nome.trimmed().toUpper() == QStringLiteral("ADMIN"))
            Aviso(QStringLiteral("Nome atribuído ao usuário é inválido.\nInforme outro nome e tente novamente."));
    }
    int codigo = codUsuario_;
    EmTransacao([&] {
        if (codigo == 0) {
            codigo = Usuario_ProximoCodigo();
            Usuario_Inclui(codigo, nome.trimmed().toUpper());
        }
        tLogin::GravaDireitos(codigo, direitos);
        if (codEquivalencia_ > 0)
            Usuario_CopiaAtalhos(codigo, codEquivalencia_);
    });
    if (codEquivalencia_ > 0
        && pergunta(QStringLiteral("Deseja estabelecer equivalência de campos pré-configurados para exibição em consulta?"))) {
        MsgStatus(QStringLiteral("Aguarde..."));
        TransacaoSql layouts;
        try {
            Usuario_CopiaLayoutsGrade(codigo, codEquivalencia_);
            layouts.Confirma();
        } catch (const EAbort &) {
            layouts.Cancela();
        } catch (const std::exception &e) {
            // The rights are saved already; only the layouts are left as they were.
            layouts.Cancela(true);
            MsgErro(MensagemParaUsuario(e));
        }
        MsgStatus();
    }
    if (codUsuario_ == 0)
        Alo(QStringLiteral("Usuário cadastrado com sucesso.\n\n   Código:  %1\n   Nome:  %2").arg(codigo).arg(nome));
    novo();
}

bool TFormUsuario::FormCloseQuery()
{
    if (!pnlTop->isEnabled()) {
        novo();
        return false;
    }
    return true;
}
