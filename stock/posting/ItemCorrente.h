// The current item: the one record that the product look-up fills and every
// entry screen reads right after it.
#pragma once

#include "frame/core/Currency.h"

#include <QDateTime>
#include <QString>

struct b_CheckCadEstoque
{
    int codigo = 0;
    int grade = 0;
    int cor = 0;
    int codEmbalagem = 0;
    int indexador = 0;
    int selink = 0;
    QString ean;
    QString codAux1, codAux2, codAux3;
    QString localNome;
    QString codigoExibido;
    QString nome;
    QString un;
    QString embLink;
    QString descGrade = QStringLiteral("--");
    QString descCor = QStringLiteral("--");
    QString icmsSai;
    QString tipo;
    QString indexadorNome;
    Currency quantidade = Currency(1);
    Currency venda;
    Currency qtl;
    Currency qtd;
    Currency quantM;
    Currency multiplo;
    Currency descMaxItem;
    Currency aliqIcm;
    Currency fatorC;
    Currency custo;
    Currency custoAnt;
    Currency vendaPadrao;
    Currency indexadorValor;
    Currency fatorEan = Currency(1);
    Currency pesoB, pesoL;
    bool promocao = false;
    bool descItem = false;
    bool descPlano = false;
    bool desconto = false;
    bool acrescimo = false;
    bool balanca = false;
    bool controlaLote = false;
    QDateTime promocaoAte;
};

// The one instance.
b_CheckCadEstoque &CheckCadEstoque();
