// The conversion of the users' rights strings to the menu actions' names.

#include "common/BancoCompletoTest.h"

#include "maintenance/scripts/ScriptsUsuarios.h"
#include "maintenance/reparos/UnitScripts.h"

#include "frame/app/Login.h"
#include "frame/app/Senha.h"
#include "frame/config/Embaralha.h"
#include "frame/db/Sql.h"
#include "frame/forms/Protegido.h"
#include "frame/session/Sessao.h"

#include <QLabel>

TEST(ConversaoDireitos, EntradasPorNomeInteiro)
{
    const struct
    {
        const char *antes, *depois;
    } casos[] = {
        {";Clientes1;mVnd;VENDOR=5;", ";NCADCLI;NVND;VENDOR=5;"},
        {";clientes1;", ";NCADCLI;"},                                  // any case
        {";nCadCli;nUtlScripts;", ";nCadCli;nUtlScripts;"},            // new names and unlisted ones stay
        {";Clientes10;", ";Clientes10;"},                              // only whole entries
        {";AdmCarto1;abeladePreos1;mG;ApuraodoPISCofins1;", ";NCADCT;NATCTAB;NGER;NFISAPURAPISCOFINS;"},
        {"", ""},
        {";SENHA=abc;Extrato2;Extrato3;", ";SENHA=abc;NRECEXT;NPAGEXT;"},
    };
    for (const auto &c : casos) EXPECT_EQ(ConverteDireitos(QString::fromLatin1(c.antes)).toStdString(), c.depois) << c.antes;
    // a converted entry still denies its action
    EXPECT_TRUE(DireitoNegado(ConverteDireitos(QStringLiteral(";Clientes1;")).toUpper(), QStringLiteral("nCadCli")));
}

class DireitosTeste : public BancoCompletoTest
{
protected:
    void usuario(int codigo, const QString &plano)
    {
        SQL_Executa(QStringLiteral("INSERT INTO usuario (codigo, nome, cod1) VALUES (:c, :n, :d)"),
                    {{QStringLiteral("c"), codigo}, {QStringLiteral("n"), QStringLiteral("USUARIO %1").arg(codigo)},
                     {QStringLiteral("d"), Embaralha(plano, true, 0)}});
    }
    QString direitos(int codigo)
    {
        TQuery q;
        SQL_Consulta(QStringLiteral("SELECT cod1 FROM usuario WHERE codigo = :c"), {{QStringLiteral("c"), codigo}}, &q);
        return Embaralha(q.FieldByName(QStringLiteral("cod1")).AsString().trimmed(), false, 0);
    }
};

TEST_F(DireitosTeste, TodosOsUsuariosNumaTransacao)
{
    const QString senha = DireitosComSenha(QStringLiteral(";Clientes1;mVnd;VENDOR=5;ORVAN=S;"), QStringLiteral("segredo"));
    for (int u = 2; u <= 6; ++u) usuario(u, senha);
    // a failure at the fifth user leaves every user and the flag as they were
    int vistos = 0;
    mensagens.limpa();
    EXPECT_ANY_THROW(AtualizaCredenciaisUsuarios([&](const QString &t) {
        if (!t.isEmpty() && ++vistos == 5) throw std::runtime_error("falha");
    }));
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Falha no processamento da transação atual."));
    EXPECT_EQ(direitos(3), senha);
    EXPECT_NE(SQL_FlagDB(QStringLiteral("ASSATU")), QStringLiteral("1"));

    // the button converts every user and sets the flag; the password still works
    TFormScripts f;
    f.show();
    ExecutaProtegido([&] { f.Executa(QStringLiteral("btnAtuUserCredencial")); });
    EXPECT_EQ(SQL_FlagDB(QStringLiteral("ASSATU")), QStringLiteral("1"));
    EXPECT_TRUE(direitos(6).contains(QStringLiteral(";NCADCLI;NVND;VENDOR=5;ORVAN=S;"))) << direitos(6).toStdString();
    EXPECT_EQ(SenhaDosDireitos(direitos(6)), SenhaDosDireitos(senha));
    QString motivo;
    EXPECT_TRUE(tLogin::Entra(6, QStringLiteral("segredo"), &motivo)) << motivo.toStdString();
    EXPECT_TRUE(f.lblStatus->text().isEmpty());
    // run again, by hand: nothing changes
    const QString antes = direitos(4);
    ExecutaProtegido([&] { f.Executa(QStringLiteral("btnAtuUserCredencial")); });
    EXPECT_EQ(direitos(4), antes);
}
