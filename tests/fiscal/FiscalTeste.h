// A fresh database with the whole schema, the fiscal routines and a small
// fixture: branch 1 in SP (normal regime), cities of SP and RJ, a customer
// in each state, products with their tax rows.
#pragma once

#include "common/BancoCompletoTest.h"

#include "fiscal/NfeHandoff.h"
#include "fiscal/OperacoesNfe.h"
#include "fiscal/nfe/RotinasFiscais.h"
#include "fiscal/nfe/Tributos.h"
#include "fiscal/UnitFisco_NfReg.h"

#include "frame/config/Config.h"
#include "frame/db/Ambiente.h"
#include "frame/db/Sql.h"
#include "frame/forms/Dialogos.h"
#include "frame/session/Sessao.h"

// Prepares the database and the global fiscal state that a fiscal test starts from, and clears
// that state afterwards. Set-up inserts rows in the order they refer to each other: cities,
// branches, customers, tax rows, then products. The invoice header, items and mode flags are
// globals shared by the whole process, so they are reset here instead of relying on the test
// before. The small helpers at the end run SQL and read back single values.
class FiscalTeste : public BancoCompletoTest
{
protected:
    void SetUp() override
    {
        BancoCompletoTest::SetUp();
        // A fatal assertion in the base only returns from the base's own SetUp, so without this
        // check the inserts would run on a database that is not ready.
        if (HasFatalFailure()) return;
        RegistraRotinasFiscais();
        SessaoAtual().inicio.estado = QStringLiteral("SP");
        exec("DELETE FROM cidades");
        exec("INSERT INTO cidades (codigo, nome, ibge, uf) VALUES (1, 'SAO PAULO', 3550308, 'SP')");
        exec("INSERT INTO cidades (codigo, nome, ibge, uf) VALUES (2, 'RIO DE JANEIRO', 3304557, 'RJ')");
        exec("DELETE FROM filiais");
        exec("INSERT INTO filiais (codigo, nome, estado, cidade, enquadfisco, cnpj) VALUES (1, 'MATRIZ', 'SP', 1, '3', "
             "'11222333000181')");
        exec("INSERT INTO filiais (codigo, nome, estado, cidade, enquadfisco, cnpj) VALUES (3, 'LOJA 3', 'SP', 1, '1', "
             "'11222333000262')");
        // Loads branch 1 into the shared environment, so it has to come after the branch row is
        // inserted.
        tAmbiente::Instancia().CarregaFilial(1);
        exec("INSERT INTO cliente (codigo, nome, cpfcgc, inscestrg, municipio, tpcad, naocontribuinte) VALUES "
             "(10, 'CLIENTE SP', '11.222.333/0001-81', '110042490114', 1, 'C', '0')");
        exec("INSERT INTO cliente (codigo, nome, cpfcgc, inscestrg, municipio, tpcad, naocontribuinte) VALUES "
             "(20, 'CONSUMIDOR RJ', '123.456.789-09', '', 2, 'C', '1')");
        exec("INSERT INTO cliente (codigo, nome, cpfcgc, inscestrg, municipio, tpcad, naocontribuinte) VALUES "
             "(30, 'EMPRESA RJ', '11.444.777/0001-61', '12345678', 2, 'C', '0')");
        exec("INSERT INTO piscof (codigo, descricao, entrada, saida, aliqpis, aliqcofins) VALUES (1, 'TRIBUTADO', '50', '01', 1.65, 7.6)");
        exec("INSERT INTO aliquota (codigo, nome, valor, estado, interuf, aliq_fcp) VALUES (1, 'T18', 18, 'SP', 12, 2)");
        produto(1, "CANETA", "UN", "T", 10);
        produto(2, "SERVICO", "SE", "T", 50);
        produto(3, "REFRIGERANTE", "UN", "F", 5);
        // The interstate rate from SP to RJ, the route to customers 20 and 30.
        exec("INSERT INTO sys_icmsinteruf (uforigem, ufdestino, aliquota) VALUES ('SP', 'RJ', 12)");
        fisco_IniciaNfeItens();
        CodAnexos.clear();
        ModoDevolucaoCompra = false;
        RateioPendente = false;
        OcultarTributos = false;
        UsaOperacoesNfe = false;
        LimpaOperacoesNFe();
        // Comes last, so a test sees only the messages it causes itself.
        mensagens.limpa();
    }
    void TearDown() override
    {
        // Removes any dialog script a test installed, before the base is torn down.
        Dialogos::SetRoteiro(nullptr);
        NfeNota = tNfeNota();
        NfeItens.clear();
        CodAnexos.clear();
        BancoCompletoTest::TearDown();
    }

    void exec(const char *sql, const ParametrosSql &p = {}) { SQL_Executa(QString::fromUtf8(sql), p); }
    // Products differ only in name, unit, tax code and price; they share tax rate 1, PIS/COFINS
    // row 1 and zero weights.
    void produto(int codigo, const char *nome, const char *un, const char *tributo, int preco)
    {
        exec("INSERT INTO estoque (codigo, nome, un, icms_sai, venda, aliquota, piscof, codncm, pesob, pesol) VALUES "
             "(:c, :n, :u, :t, :v, 1, 1, '21069090', 0, 0)",
             {{QStringLiteral("c"), codigo}, {QStringLiteral("n"), QString::fromUtf8(nome)}, {QStringLiteral("u"), QString::fromUtf8(un)},
              {QStringLiteral("t"), QString::fromUtf8(tributo)}, {QStringLiteral("v"), preco}});
    }
    // Gives the first field of the first row, or an invalid QVariant when no row is found. It runs
    // on the shared tQry5, so each call replaces the result held there.
    QVariant valor(const QString &sql, const ParametrosSql &p = {})
    {
        return SQL_Consulta(sql, p, &dados().tQry5) > 0 ? dados().tQry5.Fields(0).Value() : QVariant();
    }
    // Meant for COUNT queries: the value passes through Currency before it becomes an int.
    int conta(const QString &sql, const ParametrosSql &p = {}) { return int(Currency::fromVariant(valor(sql, p)).toInt()); }
};
